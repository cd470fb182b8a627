/*
 * Turns a noted fault into the exception of its kind.
 */
#include "runtime/fpenv.h"

namespace zentorak {

void raiseZeroDivide() {
    throw ZeroDivideError();
}
void raiseInvalidOp() {
    throw InvalidOpError();
}
void raiseOverflow() {
    throw OverflowError();
}

void raiseFault(Fault fault) {
    switch (fault) {
        case Fault::ZeroDivide:
            raiseZeroDivide();
        case Fault::InvalidOp:
            raiseInvalidOp();
        case Fault::Overflow:
            raiseOverflow();
        case Fault::None:
            break;
    }
    // Fault::None ends up here: raiseFault is declared noreturn, so it has to throw even when
    // there is no fault.
    throw Error("No floating point fault");
}

}  // namespace zentorak
