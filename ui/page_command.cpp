#include "ui/page_command.h"

#include <algorithm>
#include <cassert>
#include <string>

#include <QCoreApplication>
#include <QString>

#include "command/calculate.h"
#include "ui/application_title.h"
#include "ui/message_service.h"

namespace azturn {
namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The math library's own box: its report, the executable's file name as caption,
// no owner, modal to the whole application and brought to the front.
void ShowMathLibraryBox(std::string_view text) {
  MessageBoxRequest box;
  box.text = FromView(text);
  box.caption = ExecutableFileName(QCoreApplication::applicationFilePath());
  box.icon = BoxIcon::Error;
  box.modality = BoxModality::Application;
  box.bring_to_front = true;
  Messages().Show(box);
}

// The refusal of a zero build rate (and of a turn the method cannot reach): no
// icon, no owner, and the main window stays usable.
void ShowZeroBuildRateBox() {
  MessageBoxRequest box;
  box.text = QString::fromUtf8(ZeroBuildRateMessage);
  box.caption = QString::fromUtf8(ZeroBuildRateCaption);
  box.icon = BoxIcon::None;
  box.modality = BoxModality::None;
  Messages().Show(box);
}

class PageObserver final : public CalculationObserver {
public:
  PageObserver(std::span<const ResultName> names, std::span<QLineEdit* const> boxes)
      : names_(names), boxes_(boxes) {
    assert(names.size() == boxes.size());
  }

  void OnResult(ResultName name, std::string_view text) override {
    const auto at = std::ranges::find(names_, name) - names_.begin();
    boxes_[static_cast<std::size_t>(at)]->setText(FromView(text));
  }

  void OnMathReport(std::string_view text) override { ShowMathLibraryBox(text); }

private:
  std::span<const ResultName> names_;
  std::span<QLineEdit* const> boxes_;
};

}  // namespace

void RunPageCommand(TTurnMode mode, const PageInputs& inputs, std::span<QLineEdit* const> results) {
  const std::array<std::string, 4> typed{inputs[0]->text().toStdString(), inputs[1]->text().toStdString(),
                                         inputs[2]->text().toStdString(), inputs[3]->text().toStdString()};
  PageObserver observer(ResultsOf(mode), results);
  if (CalculateFromTexts(mode, {typed[0], typed[1], typed[2], typed[3]}, observer) !=
      CalculateOutcome::Results) {
    ShowZeroBuildRateBox();
  }
}

}  // namespace azturn
