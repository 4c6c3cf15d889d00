#include "calc/fault.h"

namespace cievka {

const char* CalcFault::what() const noexcept {
    switch (kind_) {
    case FaultKind::InvalidOperation:
        return "Invalid floating point operation";
    case FaultKind::DivisionByZero:
        return "Floating point division by zero";
    case FaultKind::Overflow:
        return "Floating point overflow";
    case FaultKind::IntegerOverflow:
        return "Integer overflow";
    }
    return "Invalid floating point operation";
}

} // namespace cievka
