#include "ui/ScreenReader.h"

#include "ui/U_Cievka.h"
#include "ui/WindowTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <utility>

namespace cievka {

void describeForScreenReaders(TForm1& form) {
    const std::pair<QLineEdit*, QString> names[] = {
        {form.Edit1, spoken::ds}, {form.Edit2, spoken::v},      {form.Edit3, spoken::t},
        {form.Edit4, spoken::d},  {form.Edit5, spoken::dOuter}, {form.Edit6, spoken::l},
        {form.Edit7, spoken::n},  {form.Edit8, spoken::fi}};
    for (const auto& [field, name] : names)
        field->setAccessibleName(name);

    // Edit6 and Edit7 are labelled by the mode buttons, whose names say the same.
    const std::pair<QLabel*, QLineEdit*> buddies[] = {
        {form.Label1, form.Edit1}, {form.Label2, form.Edit2}, {form.Label3, form.Edit3},
        {form.Label4, form.Edit4}, {form.Label5, form.Edit5}, {form.Label6, form.Edit8}};
    for (const auto& [label, field] : buddies)
        label->setBuddy(field);

    // The captions' blank runs and "=" are there for the eye only.
    form.RadioButton1->setAccessibleName(spoken::inductanceMode);
    form.RadioButton1->setAccessibleDescription(spoken::inductanceModeDescription);
    form.RadioButton2->setAccessibleName(spoken::turnsMode);
    form.RadioButton2->setAccessibleDescription(spoken::turnsModeDescription);

    // Otherwise it would be named after the group box around it.
    form.Image1->setAccessibleName(hint::picture);
}

} // namespace cievka
