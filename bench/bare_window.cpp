// The peer of the calculator window in bench/window_start: a bare Qt window of
// the same size and title that shows text in each face and size the calculator
// uses, through the same substitutions, and nothing else.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include "ui/font_substitutes.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  azturn::InstallFontSubstitutions();
  QWidget window;
  window.setFixedSize(617, 475);
  window.setWindowTitle(QStringLiteral("设计：Morvane"));
  const struct {
    const char* family;
    int pixels;
    bool bold;
    const char* text;
    int y;
  } faces[] = {{"Tahoma", 11, false, "90°扭方位 稳斜扭方位 全力扭方位 计算参数 计算结果", 60},
               {"宋体", 13, false, "测点1井斜A1 测点1方位Q1 造斜率K（°/100) 狗腿角Y 0", 120},
               {"隶书", 21, false, "增方位时W为正，减方位时为负", 438},
               {"楷体_GB2312", 29, true, "扭方位计算", 21}};
  for (const auto& face : faces) {
    QFont font(QString::fromUtf8(face.family));
    font.setPixelSize(face.pixels);
    font.setBold(face.bold);
    auto* label = new QLabel(QString::fromUtf8(face.text), &window);
    label->setFont(font);
    label->move(20, face.y);
  }
  window.show();
  return QApplication::exec();
}
