#pragma once

// A window without a toolkit that behaves like the real one towards a pass: a write that
// changes a field's text runs a nested pass before it returns, an equal text raises nothing,
// and a fault is caught where its pass was started and recorded instead of shown.

#include "calc/internal/recalculate_p.h"
#include "calc/recalculate.h"

#include <array>
#include <string>
#include <vector>

namespace cievka::testing {

class FakeWindow : public PassWindow {
public:
    // A search other than the window's own is for the benchmark's comparison with the plain count.
    explicit FakeWindow(char32_t separator = U',', TurnsSearchFunction searchTurns = nullptr);

    std::string fieldText(Field field) const override;
    bool inductanceMode() const override { return inductanceMode_; }
    void writeFieldText(Field field, const std::string& text) override;
    void setLayerCaption(const std::string& caption) override { layerCaption_ = caption; }

    // A pass as a handler runs it, its fault caught and recorded.
    void recalculate();
    // The user changes a field's text: one pass when it differs.
    void type(Field field, const std::string& text);
    // A mode switch by a radio click, followed by its pass; clicking the checked one does nothing.
    void checkInductanceMode();
    void checkTurnsMode();
    // Sets texts and mode without any pass, as the stored layout does.
    void load(Field field, const std::string& text) { texts_[index(field)] = text; }
    void setMode(bool inductance) { inductanceMode_ = inductance; }

    const std::string& caption() const { return layerCaption_; }
    const std::vector<std::string>& faults() const { return faults_; }
    int passes() const { return passes_; }
    int deepestNesting() const { return deepest_; }
    void resetCounters();

private:
    static std::size_t index(Field field) { return static_cast<std::size_t>(field); }
    char32_t separator_;
    TurnsSearchFunction searchTurns_;
    std::array<std::string, 8> texts_;
    bool inductanceMode_ = true;
    std::string layerCaption_;
    std::vector<std::string> faults_;
    int passes_ = 0;
    int depth_ = 0;
    int deepest_ = 0;
};

} // namespace cievka::testing
