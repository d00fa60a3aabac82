#pragma once
// The fields of a comment file as the import reads them: separated by commas and
// line ends, leading blanks skipped, a field in double quotes taken without them
// (it may hold commas).

#include <string>
#include <string_view>

namespace tavrin {

class CommentFieldReader {
 public:
  enum class Status { Field, End, Malformed };

  explicit CommentFieldReader(std::u16string_view text) : text_(text) {}

  /// True when no field is left: only blanks and line ends remain. A comma at the
  /// end still opens one (empty) field.
  bool AtEnd();

  /// Reads the next field into |field|. End when no field is left; Malformed for a
  /// quoted field without its closing quote on its line or followed by other text.
  Status Next(std::u16string& field);

 private:
  bool AtLineEnd() const;
  void SkipBlanks();
  void SkipBlanksAndLineEnds();
  // Takes the comma or line end that ends a field; false when other text stands there.
  bool EndField();

  std::u16string_view text_;
  size_t pos_ = 0;
  // After a comma a field follows even when its line ends at once; after a line
  // end, empty lines hold no field.
  bool afterComma_ = false;
};

}  // namespace tavrin
