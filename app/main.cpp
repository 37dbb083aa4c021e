// azturn: the window program.

#include <cstdio>
#include <memory>

#include "app/TApplication.h"
#include "app/run_main_form.h"
#include "ui/Unit1.h"
#include "ui/desktop_centre.h"
#include "ui/font_substitutes.h"

int main(int argc, char** argv) {
  if (!azturn::HasWindowSystem()) {
    std::fprintf(stderr,
                 "azturn is a desktop program and needs a desktop session (no DISPLAY is set).\n"
                 "To run it on a virtual display instead: xvfb-run -a %s\n",
                 argc > 0 ? argv[0] : "azturn");
    return 1;
  }
  azturn::TApplication app(argc, argv);
  std::unique_ptr<azturn::TForm1> form;
  return azturn::RunMainForm(app, [&form] {
    azturn::InstallFontSubstitutions();
    form = std::make_unique<azturn::TForm1>();
    azturn::Form1 = form.get();
    azturn::MoveToDesktopCentre(*form);
    form->show();
  });
}
