/*
 * Answers each UserPort call from the public queues after first appending an Exchange to log, so a
 * test can check both what was shown and, by position, in what order. Input boxes and all three
 * file dialogs draw from the one texts queue, so a script must queue their replies in the order
 * the calls happen; message boxes draw only from answers.
 */
#include "base/scripted_user_port.h"

namespace tavrin {
namespace {

Answer FirstButton(Buttons buttons) {
  // Ok and OkCancel boxes default to Ok; every other button set defaults to Yes.
  return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

std::u16string Pop(std::deque<std::u16string>& queue) {
  // An exhausted queue gives the empty text rather than failing.
  if (queue.empty()) return {};
  std::u16string text = std::move(queue.front());
  queue.pop_front();
  return text;
}

}  // namespace

Answer ScriptedUserPort::ask(const std::u16string& text, Buttons buttons, Icon icon) {
  log.push_back({Kind::Message, text, {}, buttons, icon, {}});
  if (answers.empty()) return FirstButton(buttons);
  Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::u16string ScriptedUserPort::inputText(const std::u16string& prompt,
                                           const std::u16string& title,
                                           const std::u16string& defaultText) {
  log.push_back({Kind::Input, prompt, title, Buttons::Ok, Icon::None, defaultText});
  return Pop(texts);
}

std::u16string ScriptedUserPort::chooseOpenPath(const std::u16string& title,
                                                const std::u16string& filter) {
  log.push_back({Kind::OpenDialog, title, filter, Buttons::Ok, Icon::None, {}});
  return Pop(texts);
}

std::u16string ScriptedUserPort::chooseOpenPathFrom(const std::u16string& title,
                                                    const std::u16string& filter,
                                                    const std::u16string& initialName) {
  log.push_back({Kind::OpenDialog, title, filter, Buttons::Ok, Icon::None, initialName});
  return Pop(texts);
}

std::u16string ScriptedUserPort::chooseSavePath(const std::u16string& title,
                                                const std::u16string& filter,
                                                const std::u16string& initialName) {
  log.push_back({Kind::SaveDialog, title, filter, Buttons::Ok, Icon::None, initialName});
  return Pop(texts);
}

std::vector<std::u16string> ScriptedUserPort::messages() const {
  std::vector<std::u16string> out;
  for (const Exchange& e : log)
    if (e.kind == Kind::Message) out.push_back(e.text);
  return out;
}

}  // namespace tavrin
