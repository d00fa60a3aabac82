/*
 * Reads comment-file fields one at a time from a cursor over the text. EndField takes the comma or
 * line end after each field and records whether it was a comma. AtEnd and Next read that flag to
 * decide whether an empty field still follows.
 */
#include "comments/comment_field_reader.h"

namespace tavrin {
namespace {

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }

}  // namespace

bool CommentFieldReader::AtLineEnd() const {
  // A lone CR or a lone LF each count as a line end; at the end of the text this gives false.
  return pos_ < text_.size() && (text_[pos_] == u'\r' || text_[pos_] == u'\n');
}

void CommentFieldReader::SkipBlanks() {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

void CommentFieldReader::SkipBlanksAndLineEnds() {
  while (pos_ < text_.size() && (IsBlank(text_[pos_]) || AtLineEnd())) ++pos_;
}

bool CommentFieldReader::AtEnd() {
  // After a comma a field is still due: "X0000," yields a second, empty field.
  if (afterComma_) return false;
  SkipBlanksAndLineEnds();
  return pos_ >= text_.size();
}

bool CommentFieldReader::EndField() {
  afterComma_ = false;
  if (pos_ >= text_.size()) return true;
  if (text_[pos_] == u',') {
    ++pos_;
    afterComma_ = true;
    return true;
  }
  if (!AtLineEnd()) return false;
  // CR LF is taken as a single line end.
  if (text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n') ++pos_;
  ++pos_;
  return true;
}

CommentFieldReader::Status CommentFieldReader::Next(std::u16string& field) {
  field.clear();
  if (afterComma_) {
    SkipBlanks();
  } else {
    SkipBlanksAndLineEnds();
    if (pos_ >= text_.size()) return Status::End;
  }

  // A quoted field cannot run across a line; after its closing quote only blanks and then a comma,
  // a line end or the end of the text may follow.
  if (pos_ < text_.size() && text_[pos_] == u'"') {
    const size_t start = pos_ + 1;
    size_t close = start;
    while (close < text_.size() && text_[close] != u'"' && text_[close] != u'\r' &&
           text_[close] != u'\n')
      ++close;
    if (close >= text_.size() || text_[close] != u'"') return Status::Malformed;
    field.assign(text_.substr(start, close - start));
    pos_ = close + 1;
    SkipBlanks();
    return EndField() ? Status::Field : Status::Malformed;
  }

  // Trailing blanks stay in the field, and the callers trim them. EndField cannot fail here,
  // because the loop stops only at a comma, a line end or the end of the text.
  const size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != u',' && !AtLineEnd()) ++pos_;
  field.assign(text_.substr(start, pos_ - start));
  EndField();
  return Status::Field;
}

}  // namespace tavrin
