/*
 * Works out the support page's address and opens it once the user agrees. SupportAddress gives a
 * web address as it is, or a file URL built by FileUrl from the first folder where the supplied
 * exists test finds the page. VisitSupportPage asks first and only then passes the address to
 * OpenAddress.
 */
#include "help/about_box.h"

#include "base/desktop_launcher.h"
#include "base/text.h"
#include "base/user_port.h"

namespace tavrin {

std::u16string SupportAddress(const std::vector<std::u16string>& folders,
                              const std::function<bool(const std::u16string& path)>& exists) {
  const std::u16string page = kSupportPage;
  if (page.find(u"://") != std::u16string::npos) return page;
  // With no folders the bare file name comes back, not a file URL.
  if (folders.empty()) return page;
  for (const std::u16string& folder : folders) {
    const std::u16string path = folder + u"/" + page;
    if (exists(path)) return FileUrl(path);
  }
  return FileUrl(folders.front() + u"/" + page);
}

std::u16string FileUrl(const std::u16string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string url = u"file://";
  // Encodes each byte of the UTF-8 form separately, so a blank becomes %20 and each byte of a
  // multi-byte character gets its own %XX.
  for (unsigned char byte : ToUtf8(path)) {
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                       byte == '~' || byte == '/';
    if (plain) {
      url += static_cast<char16_t>(byte);
    } else {
      url += u'%';
      url += static_cast<char16_t>(kHex[byte >> 4]);
      url += static_cast<char16_t>(kHex[byte & 15]);
    }
  }
  return url;
}

bool VisitSupportPage(Desktop& desktop, UserPort& port, const std::u16string& address) {
  if (port.ask(kMsgStartBrowser, Buttons::OkCancel, Icon::Question) != Answer::Ok) return false;
  return OpenAddress(desktop, port, address);
}

}  // namespace tavrin
