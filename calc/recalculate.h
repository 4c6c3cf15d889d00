#pragma once

// How a keystroke becomes results
// -------------------------------
// Every change of a field's text (typing, or a text the program writes) and every change of
// mode runs one recalculation pass. The pass reads the texts of the input fields and the mode
// through PassWindow, converts them (number_text.h), evaluates the coil or searches the turns
// (coil.h), and writes the result texts back one field at a time in a fixed order. The window
// runs a nested pass inside every write that changes a field's text; since a pass keeps no
// state and reads everything afresh, the nested pass computes the same texts, so nesting
// settles after at most one level per written field and ends with the texts of a single pass.
// A fault (fault.h) ends only the pass it occurs in; the window catches it where that pass
// was started, so an enclosing pass carries on after the write that started the nested one.

#include <string>

namespace cievka {

enum class Field { Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8 };

// The roles of the fields in the calculation.
inline constexpr Field kDsField = Field::Edit1;
inline constexpr Field kLengthField = Field::Edit2;        // V
inline constexpr Field kThicknessField = Field::Edit3;     // t
inline constexpr Field kInnerDiameterField = Field::Edit4; // D
inline constexpr Field kOuterDiameterField = Field::Edit5; // D'
inline constexpr Field kInductanceField = Field::Edit6;    // L
inline constexpr Field kTurnsField = Field::Edit7;         // N
inline constexpr Field kWireField = Field::Edit8;          // fi

// What a pass needs of the window. Texts are UTF-8.
class PassWindow {
public:
    virtual ~PassWindow() = default;
    virtual std::string fieldText(Field field) const = 0;
    // True while the inductance is given and the turns are searched.
    virtual bool inductanceMode() const = 0;
    // Returns only after everything the write set off has finished.
    virtual void writeFieldText(Field field, const std::string& text) = 0;
    virtual void setLayerCaption(const std::string& caption) = 0;
};

// One pass. Faults (CalcFault) propagate to the caller. The texts it writes into the layer line
// are in pass_texts.h.
void Recalculate(PassWindow& window, char32_t decimalSeparator);

} // namespace cievka
