#include "ui/font_substitutes.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace azturn {

void InstallFontSubstitutions() {
  const QString kai = QStringLiteral("AR PL KaitiM GB");
  QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("AR PL SungtiL GB")});
  QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), {kai});
  // No clerical-script face is packaged; the Kai face is the nearest brush style.
  QFont::insertSubstitutions(QStringLiteral("隶书"), {kai});
  QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                             {QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
}

}  // namespace azturn
