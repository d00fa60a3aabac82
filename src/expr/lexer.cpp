/*
 * Splits one line into word, symbol, bad and end tokens with 1-based character columns, folding
 * full-width ASCII to half-width as it reads. LexLine always appends one End token, and Peek
 * returns that last token for any position past the end, so the parsers can look ahead freely.
 * Accept and TextSince work over that vector and the cursor's position.
 */
#include "expr/lexer.h"

#include <utility>

namespace tavrin {
namespace {

// Full-width ASCII (U+FF01..U+FF5E) as its half-width form; the full-width space
// as a space.
char16_t Narrow(char16_t ch) {
  // Example: U+FF2D, the full-width M, gives 0xFF2D - 0xFF01 + 0x21 = 0x4D, the ASCII M.
  if (ch >= 0xFF01 && ch <= 0xFF5E) return static_cast<char16_t>(ch - 0xFF01 + 0x21);
  if (ch == 0x3000) return u' ';
  return ch;
}

bool IsWordChar(char16_t ch) {
  return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') ||
         ch == u'_';
}

bool IsSurrogateLead(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }

}  // namespace

std::vector<Token> LexLine(std::u16string_view line) {
  std::vector<Token> tokens;
  size_t i = 0;
  int column = 1;
  auto step = [&] {
    // A character outside the basic plane is one column, though two code units.
    if (IsSurrogateLead(line[i]) && i + 1 < line.size()) ++i;
    ++i;
    ++column;
  };
  while (i < line.size()) {
    const char16_t ch = Narrow(line[i]);
    if (ch == u' ' || ch == u'\t' || ch == u'\r') {
      step();
      continue;
    }
    // Breaks before any token is made, so everything from # on is dropped and the End token gets
    // the column of the #.
    if (ch == u'#') break;
    Token token;
    token.Column = column;
    if (IsWordChar(ch)) {
      token.Kind = TokenKind::Word;
      while (i < line.size() && IsWordChar(Narrow(line[i]))) {
        token.Text.push_back(Narrow(line[i]));
        step();
      }
    } else if (std::u16string_view(u"()=<>!&|-").find(ch) != std::u16string_view::npos) {
      token.Kind = TokenKind::Symbol;
      token.Text.push_back(ch);
      step();
      const char16_t next = i < line.size() ? Narrow(line[i]) : u'\0';
      // Only !=, <=, >= and -> take a second character; a lone - stays Bad so the parsers reject
      // it.
      if ((ch == u'!' || ch == u'<' || ch == u'>') && next == u'=') {
        token.Text.push_back(next);
        step();
      } else if (ch == u'-' && next == u'>') {
        token.Text.push_back(next);
        step();
      } else if (ch == u'-') {
        token.Kind = TokenKind::Bad;
      }
    } else {
      token.Kind = TokenKind::Bad;
      // A bad token keeps the raw, unnarrowed text, with both halves of a surrogate pair.
      token.Text.push_back(line[i]);
      if (IsSurrogateLead(line[i]) && i + 1 < line.size()) token.Text.push_back(line[i + 1]);
      step();
    }
    tokens.push_back(std::move(token));
  }
  tokens.push_back({TokenKind::End, {}, column});
  return tokens;
}

bool TokenCursor::Accept(std::u16string_view text) {
  const Token& token = Peek();
  // Words are lowered before comparing, so callers must pass keywords in lower case; symbols must
  // match exactly.
  if (token.Kind == TokenKind::Word ? LowerWord(token.Text) != text
                                    : token.Kind != TokenKind::Symbol || token.Text != text)
    return false;
  Next();
  return true;
}

std::u16string TokenCursor::TextSince(size_t from) const {
  std::u16string text;
  for (size_t i = from; i < pos_ && i < tokens_.size(); ++i) {
    const std::u16string& word = tokens_[i].Text;
    // Example: not ( M000 and elapsed ( T000 ) > 5 ) is joined as not (M000 and elapsed(T000) >
    // 5): no blank after (, before ), or between elapsed and its (.
    const bool glued = i == from || word == u")" || text.back() == u'(' ||
                       (word == u"(" && tokens_[i - 1].Kind == TokenKind::Word &&
                        LowerWord(tokens_[i - 1].Text) == u"elapsed");
    if (!glued) text.push_back(u' ');
    text += word;
  }
  return text;
}

std::u16string LowerWord(std::u16string_view word) {
  std::u16string lower(word);
  for (char16_t& ch : lower)
    if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
  return lower;
}

int64_t WordNumber(std::u16string_view word) {
  // At most eighteen digits keeps the value below the int64_t limit, so the loop cannot overflow.
  if (word.empty() || word.size() > 18) return -1;
  int64_t value = 0;
  for (char16_t ch : word) {
    if (ch < u'0' || ch > u'9') return -1;
    value = value * 10 + (ch - u'0');
  }
  return value;
}

}  // namespace tavrin
