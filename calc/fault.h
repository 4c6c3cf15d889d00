#pragma once

#include <exception>

namespace cievka {

// The arithmetic faults a calculation can end in. They are found by checking operands and
// results rather than by floating-point traps, so every number type and CPU reports the same.
enum class FaultKind { InvalidOperation, DivisionByZero, Overflow, IntegerOverflow };

class CalcFault : public std::exception {
public:
    explicit CalcFault(FaultKind kind) noexcept : kind_(kind) {}
    FaultKind kind() const noexcept { return kind_; }
    // The message shown to the user, without the closing full stop.
    const char* what() const noexcept override;

private:
    FaultKind kind_;
};

} // namespace cievka
