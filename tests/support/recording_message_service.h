#pragma once
// Records the message boxes the program asks for instead of showing them, for the
// life of the object.

#include <vector>

#include "ui/message_service.h"

namespace azturn::testing {

class RecordingMessageService final : public MessageService {
public:
  RecordingMessageService() : previous_(SetMessageService(this)) {}
  ~RecordingMessageService() override { SetMessageService(previous_); }
  RecordingMessageService(const RecordingMessageService&) = delete;
  RecordingMessageService& operator=(const RecordingMessageService&) = delete;

  void Show(const MessageBoxRequest& request) override { requests.push_back(request); }

  std::vector<MessageBoxRequest> requests;

private:
  MessageService* previous_;
};

}  // namespace azturn::testing
