#include "app/run_main_form.h"

namespace azturn {

int RunMainForm(TApplication& app, const std::function<void()>& create_and_show_main_form) {
  try {
    create_and_show_main_form();
  } catch (const Exception& e) {
    app.PresentException(e);
    return 1;
  } catch (...) {
    app.PresentException(Exception(""));
    return 1;
  }
  return TApplication::exec();
}

}  // namespace azturn
