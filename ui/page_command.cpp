#include "ui/page_command.h"

#include <algorithm>
#include <cassert>
#include <string>

#include <QString>

#include "command/calculate.h"
#include "ui/message_service.h"

namespace azturn {

void RunPageCommand(TTurnMode mode, const PageInputs& inputs, std::span<QLineEdit* const> results) {
  const std::span<const ResultName> names = ResultsOf(mode);
  assert(names.size() == results.size());

  const TurnTexts texts{inputs[0]->text().toStdString(), inputs[1]->text().toStdString(),
                        inputs[2]->text().toStdString(), inputs[3]->text().toStdString()};
  const auto write = [&](ResultName name, const std::string& text) {
    const auto at = std::ranges::find(names, name) - names.begin();
    results[static_cast<std::size_t>(at)]->setText(QString::fromStdString(text));
  };
  CalculateFromTexts(mode, texts, write, ShowZeroBuildRateBox);
}

}  // namespace azturn
