// azturn: the window program.

#include <memory>
#include <optional>

#include "app/TApplication.h"
#include "app/run_main_form.h"
#include "app/window_system.h"
#include "ui/Unit1.h"
#include "ui/desktop_centre.h"
#include "ui/font_substitutes.h"

int main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "azturn";
  if (!azturn::HasWindowSystem()) {
    azturn::ExplainNoWindowSystem(program, "no DISPLAY is set");
    return 1;
  }
  std::optional<azturn::WindowSystemStartWatch> watch(std::in_place, program);
  azturn::TApplication app(argc, argv);
  watch.reset();
  std::unique_ptr<azturn::TForm1> form;
  return azturn::RunMainForm(app, [&form] {
    azturn::InstallFontSubstitutions();
    form = std::make_unique<azturn::TForm1>();
    azturn::Form1 = form.get();
    azturn::MoveToDesktopCentre(*form);
    form->show();
  });
}
