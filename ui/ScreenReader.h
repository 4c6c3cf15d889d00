#pragma once

class QLabel;
class TForm1;

namespace cievka {

// Gives screen readers what the window shows by position alone: every field's name (its role,
// symbol and unit), the label that belongs to it (its buddy), what each mode button does, and
// what the picture is. Descriptions of the fields are their hints (FieldEdit).
void describeForScreenReaders(TForm1& form);

// Tells screen readers that a label's text, which is its accessible name, has changed, so that
// a changed notice is heard and not only found on the next visit.
void announceTextChange(QLabel* label);

} // namespace cievka
