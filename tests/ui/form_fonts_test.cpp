// The faces the layout names resolve to their substitutes at the stored pixel
// sizes, and every character of every caption is drawn with a real glyph.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QColor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRawFont>
#include <QTextLayout>

#include "tests/ui/form_fixture.h"

namespace azturn::testing {
namespace {

const QString kSong = QStringLiteral("AR PL SungtiL GB");
const QString kKai = QStringLiteral("AR PL KaitiM GB");
const QString kLatin = QStringLiteral("DejaVu Sans");
const QString kHan = QStringLiteral("WenQuanYi Micro Hei");

struct FontRow {
  const char* what;
  std::vector<const char*> controls;  // "tab strip" is the notebook's tab strip
  QString family;                     // the substitute that draws the text
  int pixel_size;
  bool bold;
  std::set<QString> glyph_faces;  // the faces that draw the captions' characters
};

const std::vector<FontRow> kFonts = {
    {"Song label font (宋体 13 px)",
     {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label15", "Label16", "Label17", "Label18",
      "Label29", "Label8", "Label9", "Label10", "Label11", "Label14", "Label12", "Label13"},
     kSong,
     13,
     false,
     {kSong}},
    {"form font (Tahoma 11 px)",
     {"Label7", "Label19", "Label20", "Label21", "GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4",
      "GroupBox5", "GroupBox6", "Button1", "Button2", "Button3", "Edit1", "Edit8", "Edit14", "Edit22",
      "tab strip"},
     kLatin,
     11,
     false,
     {kLatin, kHan}},
    {"note (隶书 21 px)", {"Label22"}, kKai, 21, false, {kKai}},
    {"heading (楷体_GB2312 29 px bold)", {"Label23"}, kKai, 29, true, {kKai}},
};

QString Caption(const QWidget& w) {
  if (const auto* label = qobject_cast<const QLabel*>(&w)) return label->text();
  if (const auto* button = qobject_cast<const QPushButton*>(&w)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(&w)) return group->title();
  if (const auto* strip = qobject_cast<const QTabBar*>(&w)) {
    QString all;
    for (int i = 0; i < strip->count(); ++i) all += strip->tabText(i);
    return all;
  }
  return {};
}

// Lays the text out in the font; fails for a character without a glyph and
// returns the faces that drew the text (as the font engine spells them, which
// may be in lower case).
std::set<QString> GlyphFaces(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  std::set<QString> faces;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QString face = run.rawFont().familyName();
    for (const quint32 glyph : run.glyphIndexes()) {
      EXPECT_NE(glyph, 0u) << "a character of \"" << text.toStdString() << "\" has no glyph in "
                           << face.toStdString();
    }
    faces.insert(face);
  }
  return faces;
}

class FormFonts : public FormTest {
protected:
  QWidget* Control(const std::string& name) const {
    if (name == "tab strip") return TabStrip();
    return Find(QString::fromStdString(name));
  }
};

TEST_F(FormFonts, FacesResolveToTheirSubstitutesAtTheStoredPixelSizes) {
  for (const FontRow& row : kFonts) {
    for (const char* name : row.controls) {
      SCOPED_TRACE(std::string(row.what) + ": " + name);
      const QWidget* w = Control(name);
      const QFontInfo info(w->font());
      EXPECT_EQ(info.family(), row.family);
      EXPECT_EQ(info.pixelSize(), row.pixel_size);
      EXPECT_EQ(info.bold(), row.bold);
    }
  }
}

TEST_F(FormFonts, EveryCaptionCharacterHasAGlyphFromTheMappedFaces) {
  for (const FontRow& row : kFonts) {
    for (const char* name : row.controls) {
      SCOPED_TRACE(std::string(row.what) + ": " + name);
      const QWidget* w = Control(name);
      const QString caption = Caption(*w);
      if (caption.isEmpty()) continue;  // edit boxes: "0" is not a caption
      for (const QString& face : GlyphFaces(caption, w->font())) {
        const bool mapped = std::ranges::any_of(row.glyph_faces, [&face](const QString& expected) {
          return face.compare(expected, Qt::CaseInsensitive) == 0;
        });
        EXPECT_TRUE(mapped) << face.toStdString();
      }
    }
  }
}

// The stored label sizes were measured with the original faces; the substitutes
// must fit in them, or part of a caption would be cut off.
TEST_F(FormFonts, EveryLabelShowsItsWholeCaption) {
  for (const QLabel* label : form->findChildren<QLabel*>()) {
    SCOPED_TRACE(label->objectName().toStdString());
    const QRect needed = QFontMetrics(label->font()).boundingRect(label->text());
    EXPECT_GE(label->width(), needed.width());
    EXPECT_GE(label->height(), QFontMetrics(label->font()).height());
  }
}

TEST_F(FormFonts, HeadingIsMaroonAndTheOtherTextsKeepTheWindowTextColour) {
  EXPECT_EQ(form->Label23->palette().color(QPalette::WindowText), QColor(128, 0, 0));
  EXPECT_EQ(form->Label18->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  const QColor window_text = QApplication::palette().color(QPalette::WindowText);
  EXPECT_EQ(form->Label22->palette().color(QPalette::WindowText), window_text);
  EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), window_text);
}

}  // namespace
}  // namespace azturn::testing
