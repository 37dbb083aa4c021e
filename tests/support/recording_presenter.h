#pragma once
// Records the exceptions that reach the guard's presenter, with their dynamic
// type, for the life of the object.

#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "ui/exception_guard.h"

namespace azturn::testing {

struct PresentedException {
  std::type_index type;
  std::string message;
};

class RecordingPresenter {
public:
  RecordingPresenter()
      : previous_(SetExceptionPresenter([this](const Exception& e) {
          presented.push_back({std::type_index(typeid(e)), e.Message()});
        })) {}
  ~RecordingPresenter() { SetExceptionPresenter(std::move(previous_)); }
  RecordingPresenter(const RecordingPresenter&) = delete;
  RecordingPresenter& operator=(const RecordingPresenter&) = delete;

  std::vector<PresentedException> presented;

private:
  ExceptionPresenter previous_;
};

}  // namespace azturn::testing
