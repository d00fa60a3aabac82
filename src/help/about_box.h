#pragma once
// The About box's texts and the link to the support page under them.

#include <functional>
#include <string>
#include <vector>

namespace tavrin {

class Desktop;
class UserPort;

constexpr char16_t kAboutCaptionSuffix[] = u" [ ﾊﾞｰｼﾞｮﾝ情報 ]";
constexpr char16_t kSupportLabel[] = u"ｻﾎﾟｰﾄﾎｰﾑﾍﾟｰｼﾞ ";
constexpr char16_t kSupportToolTip[] = u"ｻﾎﾟｰﾄﾎｰﾑﾍﾟｰｼﾞを見る";
constexpr char16_t kMsgStartBrowser[] = u"ＷＷＷブラウザを起動します。";

/// The support page. The project has no public home page yet, so it is the README
/// installed with the program; a web address ("https://...") here is used as it is.
constexpr char16_t kSupportPage[] = u"README.md";

/// The address the About box shows and opens: kSupportPage when it is a web
/// address, else the file URL of kSupportPage in the first of |folders| where
/// |exists| finds it (the first folder's when none holds it).
std::u16string SupportAddress(const std::vector<std::u16string>& folders,
                              const std::function<bool(const std::u16string& path)>& exists);

/// "file://" and |path| (absolute) with every byte outside the unreserved set and
/// "/" written as %XX of its UTF-8 form.
std::u16string FileUrl(const std::u16string& path);

/// A click on the address: "ＷＷＷブラウザを起動します。" (OK, Cancel, question
/// icon); on OK the address opens in the desktop's browser. Gives whether it opened.
bool VisitSupportPage(Desktop& desktop, UserPort& port, const std::u16string& address);

}  // namespace tavrin
