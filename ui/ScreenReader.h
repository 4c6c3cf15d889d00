#pragma once

class TForm1;

namespace cievka {

// Gives screen readers what the window shows by position alone: every field's name (its role,
// symbol and unit), the label that belongs to it (its buddy), what each mode button does, and
// what the picture is. Descriptions of the fields are their hints (FieldEdit).
void describeForScreenReaders(TForm1& form);

} // namespace cievka
