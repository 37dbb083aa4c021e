#pragma once
// The layout names Windows faces; these are the faces that stand in for them.

namespace azturn {

// Registers, for the whole application, the substitutes of the layout's faces:
//   宋体 (Song)                  -> AR PL SungtiL GB   (fonts-arphic-gbsn00lp)
//   楷体_GB2312 (Kai), 隶书 (Li)  -> AR PL KaitiM GB    (fonts-arphic-gkai00mp)
//   Tahoma                       -> DejaVu Sans, then WenQuanYi Micro Hei
//                                   (fonts-dejavu-core, fonts-wqy-microhei)
// Tahoma has no Chinese characters; WenQuanYi supplies them for the texts in the
// form font. Call after the QApplication exists and before the form is built.
void InstallFontSubstitutions();

}  // namespace azturn
