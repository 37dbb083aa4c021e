// Tens of thousands of clicks on the three "计算" buttons with random texts, valid
// and invalid: markup, thousands of characters, Chinese and emoji, blanks, huge
// exponents. After every click the page's result boxes hold exactly what the
// calculate command gives for the same texts (the boxes it writes, in display
// order, take the new texts; the others keep theirs), the zero-build-rate box and
// the exception reach their recorders exactly when the command says so, and no
// other box changes. Once warm, the process's resident memory stays flat.
//
// Environment: AZTURN_SOAK_CLICKS (clicks, 6000 unless set), AZTURN_SOAK_WARMUP
// (clicks before memory is first measured, 2000 or a third of the clicks when
// that is less), AZTURN_SOAK_SEED, AZTURN_SOAK_RSS_GROWTH_KB (allowed growth once
// warm, 4096 unless set).

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QString>
#include <QTest>

#include "base/exceptions.h"
#include "command/calculate.h"
#include "tests/support/box_watchdog.h"
#include "tests/support/recording_message_service.h"
#include "tests/support/recording_presenter.h"
#include "ui/Unit1.h"

namespace azturn::testing {
namespace {

long EnvironmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtol(text, nullptr, 10);
}

// VmRSS of /proc/self/status, in kB.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
    status.ignore(1 << 20, '\n');
  }
  return -1;
}

// A page's boxes, taken from the form; results listed with the result each shows.
struct Page {
  TTurnMode mode;
  QPushButton* button;
  std::array<QLineEdit*, 4> inputs;  // A1, Q1, K, Q2
  std::vector<std::pair<ResultName, QLineEdit*>> results;
};

std::vector<Page> PagesOf(TForm1& f) {
  return {
      {TTurnMode::NinetyDegreeTurn,
       f.Button1,
       {f.Edit1, f.Edit2, f.Edit3, f.Edit4},
       {{ResultName::Y, f.Edit5}, {ResultName::A2, f.Edit6}, {ResultName::L, f.Edit7}}},
      {TTurnMode::HoldInclinationTurn,
       f.Button2,
       {f.Edit8, f.Edit9, f.Edit10, f.Edit11},
       {{ResultName::Y, f.Edit12}, {ResultName::W, f.Edit13}, {ResultName::L, f.Edit14}}},
      {TTurnMode::FullPowerTurn,
       f.Button3,
       {f.Edit15, f.Edit16, f.Edit17, f.Edit18},
       {{ResultName::Y, f.Edit19},
        {ResultName::W, f.Edit20},
        {ResultName::A2, f.Edit21},
        {ResultName::L, f.Edit22}}},
  };
}

// Texts a user might type, or paste: mostly numbers of the drilling range, so that
// most clicks compute, and every kind of text that is not one.
class TextMaker {
public:
  explicit TextMaker(std::uint64_t seed) : random_(seed) {}

  QString Next(char separator) {
    switch (Pick(14)) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5: return Number(separator);
      case 6: return QString::fromUtf8(Any({"0", "-0", "0.000", " 0 ", "+.", "-.", "0e7", "1e-4999"}));
      case 7:
        return QString::fromUtf8(Any({"<b>1</b>", "<i>30</i>", "&lt;5&gt;", "<a href=\"x\">3</a>",
                                      "<img src=x>", "<!-- 1 -->", "<br/>"}));
      case 8: return Long();
      case 9: return QString::fromUtf8(Any({"三十", "四十五度", "😀", "30°", "３０", "١٢", "1👍", "Ω", "é"}));
      case 10: return QString::fromUtf8(Any({"", " ", "    ", "\t1", "1\t", "+", "-", "e5", "--5", "- 5"}));
      case 11:
        return QString::fromUtf8(Any({"1e400", "-1e400", "1e4999", "1e5000", "1e309", "-1e308", "1e308",
                                      "9e4931", "1e-400", "1e18", "1e300", "1e-300", "1e0000000003"}));
      case 12:
        return QString::fromUtf8(Any({"1,5", "1.5.2", "12abc", "1 000", "0x10", "INF", "NAN", "1e 5", "1 e5",
                                      "1e+", "1e", "5.", ".5", "007"}));
      default: return Number(separator) + QString::fromUtf8(Any({"x", " .", "e", "e-", "٫", "\xc2\xa0"}));
    }
  }

  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

  // A number as typed: a degree or rate of the drilling range, now and then a
  // far larger one, an exponent or a zero.
  QString Number(char separator) {
    if (Pick(40) == 0) return QString::fromUtf8(Any({"0", "-0", "0.000", "1e18", "1e-320", "1e300"}));
    const double magnitude = std::uniform_real_distribution<double>(0, Pick(4) == 0 ? 1e6 : 360)(random_);
    QString text = QString::number(magnitude, 'f', static_cast<int>(Pick(7)));
    text.replace(QLatin1Char('.'), QLatin1Char(separator));
    if (Pick(6) == 0) text.prepend(QLatin1Char('-'));
    if (Pick(10) == 0) text.prepend(QStringLiteral("  "));
    if (Pick(10) == 0) text += QStringLiteral("e") + QString::number(static_cast<int>(Pick(9)) - 4);
    return text;
  }

private:
  template <std::size_t N>
  const char* Any(const char* const (&choices)[N]) {
    return choices[Pick(N)];
  }

  QString Long() {
    const auto length = static_cast<qsizetype>(1000 + Pick(7000));
    switch (Pick(4)) {
      case 0: return QString(length, QLatin1Char('9'));
      case 1:
        return QStringLiteral("1") + QString(length, QLatin1Char('0')) + QStringLiteral("e-") +
               QString::number(length);
      case 2: return QStringLiteral("0.") + QString(length, QLatin1Char('3'));
      default: return QString(length / 2, QChar(0x4E09));  // 三
    }
  }

  std::mt19937_64 random_;
};

// Inputs at known edges of the methods: a NaN after the first result (on the
// full-power page), an invalid operation for a vertical hole (hold and full
// power), a NaN before any result, a build rate beyond the double range, a
// rate whose radians underflow to zero.
const std::vector<std::array<const char*, 4>> kEdges = {
    {"45", "0", "3", "90.0000015345"}, {"0", "40", "3", "60"},       {"30", "40", "3", "1e18"},
    {"30", "40", "1e400", "60"},       {"30", "40", "1e-330", "60"},
};

// What the command gives for the texts of a page.
struct Expected final : CalculationObserver {
  void OnResult(ResultName name, std::string_view text) override { written.emplace_back(name, text); }
  void OnMathReport(std::string_view text) override { boxes.emplace_back(text); }

  std::vector<std::pair<ResultName, std::string>> written;
  bool zero_build_rate = false;
  std::optional<std::type_index> exception;
  std::string message;
  std::vector<std::string> boxes;  // math-library boxes, then the zero-build-rate box
};

Expected Calculate(TTurnMode mode, const TurnTexts& texts) {
  Expected expected;
  try {
    expected.zero_build_rate = CalculateFromTexts(mode, texts, expected) != CalculateOutcome::Results;
    if (expected.zero_build_rate) expected.boxes.emplace_back(ZeroBuildRateMessage);
  } catch (const Exception& e) {
    expected.exception = std::type_index(typeid(e));
    expected.message = e.Message();
  }
  return expected;
}

std::string Brief(const QString& text) {
  const std::string utf8 = text.toStdString();
  return utf8.size() <= 60 ? '"' + utf8 + '"'
                           : '"' + utf8.substr(0, 60) + "...\" (" + std::to_string(utf8.size()) + " bytes)";
}

class WindowSoak : public ::testing::Test {
protected:
  void SetUp() override {
    form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    pages = PagesOf(*form);
  }

  void TearDown() override {
    form.reset();
    SweepBoxes();
  }

  std::vector<QLineEdit*> AllBoxes() const {
    std::vector<QLineEdit*> boxes_of_form;
    for (const Page& page : pages) {
      boxes_of_form.insert(boxes_of_form.end(), page.inputs.begin(), page.inputs.end());
      for (const auto& result : page.results) boxes_of_form.push_back(result.second);
    }
    return boxes_of_form;
  }

  void SwitchLocale(const QLocale& locale) {
    QLocale::setDefault(locale);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(form.get(), &change);
  }

  void Press(const Page& page, bool with_keyboard) {
    form->TabbedNotebook1->setCurrentWidget(page.button->parentWidget());
    if (with_keyboard) {
      page.button->setFocus();
      QTest::keyClick(page.button, Qt::Key_Space);
    } else {
      QTest::mouseClick(page.button, Qt::LeftButton);
    }
    QCoreApplication::processEvents();  // paints the new texts
  }

  // One click on a random page; false, with a failure, when a box or a recorder
  // is not as the command says.
  bool ClickOnce(long click, TextMaker& maker) {
    const Page& page = pages[maker.Pick(pages.size())];
    const char separator = QLocale().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    // Most clicks have four numbers, so that most of them compute; some have the
    // inputs of a known edge; the others change some boxes to anything at all.
    const bool numbers_only = maker.Pick(10) < 6;
    const bool edge = !numbers_only && maker.Pick(8) == 0;
    if (edge) {
      const auto& texts = kEdges[maker.Pick(kEdges.size())];
      for (std::size_t i = 0; i < page.inputs.size(); ++i)
        page.inputs[i]->setText(QString::fromUtf8(texts[i]));
    }
    for (QLineEdit* input : page.inputs) {
      if (!edge && (numbers_only || maker.Pick(10) < 7)) {
        const QString text = numbers_only ? maker.Number(separator) : maker.Next(separator);
        input->setText(text);
        if (text.size() <= input->maxLength() && input->text() != text) {
          ADD_FAILURE() << "click " << click << ": " << input->objectName().toStdString() << " did not take "
                        << Brief(text);
          return false;
        }
      }
    }
    if (maker.Pick(2) == 0) {
      int n = 0;
      for (const auto& result : page.results)
        result.second->setText(QStringLiteral("was %1.%2").arg(click).arg(++n));
    }

    const std::vector<QLineEdit*> all = AllBoxes();
    std::vector<QString> before;
    for (QLineEdit* box : all) before.push_back(box->text());
    const std::array<std::string, 4> typed{
        page.inputs[0]->text().toStdString(), page.inputs[1]->text().toStdString(),
        page.inputs[2]->text().toStdString(), page.inputs[3]->text().toStdString()};
    const Expected expected = Calculate(page.mode, {typed[0], typed[1], typed[2], typed[3]});

    Press(page, maker.Pick(10) == 0);

    bool ok = true;
    const auto fail = [&](const std::string& detail) {
      ADD_FAILURE() << "click " << click << " on " << page.button->objectName().toStdString() << " with A1 "
                    << Brief(page.inputs[0]->text()) << ", Q1 " << Brief(page.inputs[1]->text()) << ", K "
                    << Brief(page.inputs[2]->text()) << ", Q2 " << Brief(page.inputs[3]->text()) << ": "
                    << detail;
      ok = false;
    };

    for (std::size_t i = 0; i < all.size(); ++i) {
      QString want = before[i];
      for (const auto& [name, box] : page.results) {
        if (box != all[i]) continue;
        for (const auto& [written_name, text] : expected.written) {
          if (written_name == name) want = QString::fromStdString(text);
        }
      }
      if (all[i]->text() != want) {
        fail(all[i]->objectName().toStdString() + " reads " + Brief(all[i]->text()) + ", expected " +
             Brief(want));
      }
    }

    std::vector<std::string> shown;
    for (const MessageBoxRequest& box : boxes.requests) shown.push_back(box.text.toStdString());
    if (shown != expected.boxes) {
      fail("boxes: " + std::to_string(shown.size()) + ", expected " + std::to_string(expected.boxes.size()));
    }
    if (expected.exception) {
      if (presenter.presented.size() != 1 || presenter.presented[0].type != *expected.exception ||
          presenter.presented[0].message != expected.message) {
        fail("expected the exception \"" + expected.message + "\" alone, got " +
             std::to_string(presenter.presented.size()) +
             (presenter.presented.empty() ? "" : ", the first \"" + presenter.presented[0].message + "\""));
      }
    } else if (!presenter.presented.empty()) {
      fail("an exception that the command does not raise: " + presenter.presented[0].message);
    }

    if (expected.zero_build_rate) {
      ++tally.zero_build_rate;
    } else if (expected.exception) {
      ++(expected.written.empty() ? tally.failed : tally.failed_after_results);
    } else {
      ++tally.results;
    }
    boxes.requests.clear();
    presenter.presented.clear();
    return ok;
  }

  // How the clicks ended, for the figures.
  struct {
    long results = 0, zero_build_rate = 0, failed = 0, failed_after_results = 0;
  } tally;

  RecordingMessageService boxes;
  RecordingPresenter presenter;
  std::unique_ptr<TForm1> form;
  std::vector<Page> pages;
};

TEST_F(WindowSoak, EveryClickWritesWhatTheCommandGivesAndMemoryStaysFlat) {
  const long clicks = EnvironmentNumber("AZTURN_SOAK_CLICKS", 6000);
  const long warmup = EnvironmentNumber("AZTURN_SOAK_WARMUP", std::min(2000L, clicks / 3));
  const long allowed_growth_kb = EnvironmentNumber("AZTURN_SOAK_RSS_GROWTH_KB", 4096);
  const auto seed = static_cast<std::uint64_t>(EnvironmentNumber("AZTURN_SOAK_SEED", 20240601));
  ASSERT_GT(clicks, warmup);
  TextMaker maker(seed);
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);

  const auto start = std::chrono::steady_clock::now();
  long warm_kb = 0;
  long computed = 0;
  for (long click = 1; click <= clicks; ++click) {
    // Now and then the user's decimal separator changes under the window.
    if (click % 1000 == 0) SwitchLocale(click % 2000 == 0 ? english : german);
    if (click == warmup) warm_kb = ResidentKilobytes();
    if (!ClickOnce(click, maker)) break;
    computed = click;
  }
  SwitchLocale(english);
  const long end_kb = ResidentKilobytes();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf(
      "soak: %ld clicks (seed %llu) in %.1f s; VmRSS %ld kB after %ld warm-up clicks, %ld kB at the end\n"
      "soak: %ld with results, %ld zero build rate, %ld failed before any result, %ld after some\n",
      computed, static_cast<unsigned long long>(seed), seconds, warm_kb, warmup, end_kb, tally.results,
      tally.zero_build_rate, tally.failed, tally.failed_after_results);
  RecordProperty("clicks", static_cast<int>(computed));
  RecordProperty("rss_warm_kb", static_cast<int>(warm_kb));
  RecordProperty("rss_end_kb", static_cast<int>(end_kb));
  ASSERT_EQ(computed, clicks);
  ASSERT_GT(warm_kb, 0);
  EXPECT_LE(end_kb - warm_kb, allowed_growth_kb) << "resident memory grew once warm";
}

}  // namespace
}  // namespace azturn::testing
