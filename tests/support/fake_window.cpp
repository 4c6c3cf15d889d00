#include "tests/support/fake_window.h"

#include "calc/fault.h"
#include "calc/pass_texts.h"
#include "ui/InitialTexts.h"

#include <algorithm>

namespace cievka::testing {

FakeWindow::FakeWindow(char32_t separator, TurnsSearchFunction searchTurns)
    : separator_(separator), searchTurns_(searchTurns), layerCaption_(kLayerCaption) {
    load(Field::Edit6, std::string(kInitialInductance));
    load(Field::Edit8, std::string(kInitialWire));
    load(Field::Edit2, std::string(kInitialLength));
    load(Field::Edit4, std::string(kInitialDiameter));
}

std::string FakeWindow::fieldText(Field field) const {
    return texts_[index(field)];
}

void FakeWindow::writeFieldText(Field field, const std::string& text) {
    type(field, text);
}

void FakeWindow::type(Field field, const std::string& text) {
    if (texts_[index(field)] == text)
        return;
    texts_[index(field)] = text;
    recalculate();
}

void FakeWindow::checkInductanceMode() {
    if (inductanceMode_)
        return;
    inductanceMode_ = true;
    recalculate();
}

void FakeWindow::checkTurnsMode() {
    if (!inductanceMode_)
        return;
    inductanceMode_ = false;
    recalculate();
}

void FakeWindow::resetCounters() {
    faults_.clear();
    passes_ = 0;
    deepest_ = 0;
}

void FakeWindow::recalculate() {
    ++passes_;
    ++depth_;
    deepest_ = std::max(deepest_, depth_);
    try {
        if (searchTurns_)
            recalculateWith(*this, separator_, searchTurns_);
        else
            Recalculate(*this, separator_);
    } catch (const CalcFault& fault) {
        faults_.emplace_back(fault.what());
    }
    --depth_;
}

} // namespace cievka::testing
