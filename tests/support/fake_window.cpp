#include "fake_window.h"

#include "fault.h"

#include <algorithm>

namespace cievka::testing {

FakeWindow::FakeWindow(char32_t separator, TurnsSearchFunction searchTurns)
    : separator_(separator), searchTurns_(searchTurns), layerCaption_("Počet vrstiev") {
    load(Field::Edit6, "1000");
    load(Field::Edit8, "0.5");
    load(Field::Edit2, "20");
    load(Field::Edit4, "40");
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
        Recalculate(*this, separator_, searchTurns_);
    } catch (const CalcFault& fault) {
        faults_.emplace_back(fault.what());
    }
    --depth_;
}

} // namespace cievka::testing
