#pragma once
// The words of one line of a test file or of a condition typed in a window: names
// and numbers, the operators of expressions, and where each starts on the line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

enum class TokenKind : uint8_t {
  Word,    // letters and digits: a keyword, an I/O number or a number
  Symbol,  // ( ) = != < <= > >= & | ! ->
  End,     // the end of the line (or the start of a comment)
  Bad,     // a character no statement uses
};

struct Token {
  TokenKind Kind = TokenKind::End;
  /// The text as written; full-width letters and digits are read as their ASCII
  /// forms, so "Ｍ０" and "M0" are the same word.
  std::u16string Text;
  int Column = 1;  // 1-based, in characters
};

/// The tokens of |line| up to a '#' (a comment runs to the end of the line),
/// always ending with one End token.
std::vector<Token> LexLine(std::u16string_view line);

/// A cursor over a line's tokens, for the parsers of expressions and statements.
class TokenCursor {
 public:
  explicit TokenCursor(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  const Token& Peek(size_t ahead = 0) const {
    const size_t at = pos_ + ahead;
    return at < tokens_.size() ? tokens_[at] : tokens_.back();
  }
  const Token& Next() {
    const Token& token = Peek();
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return token;
  }
  /// True (and steps over it) when the next token is the word or symbol |text|;
  /// words compare without regard to case.
  bool Accept(std::u16string_view text);
  bool AtEnd() const { return Peek().Kind == TokenKind::End; }
  size_t Position() const { return pos_; }
  /// The tokens from |from| up to the cursor, joined as a reader writes them.
  std::u16string TextSince(size_t from) const;

 private:
  std::vector<Token> tokens_;
  size_t pos_ = 0;
};

/// |word| in lower case (ASCII letters only).
std::u16string LowerWord(std::u16string_view word);

/// A plain decimal number of at most 18 digits, or -1.
int64_t WordNumber(std::u16string_view word);

}  // namespace tavrin
