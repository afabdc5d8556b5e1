/*
 * Writes a refusal to a stream as its reason's number, its range's name and its detail.
 */
#include "platform/sheet/refusal.h"

namespace platform::sheet {

std::ostream& operator<<(std::ostream& out, const Refusal& refusal)
{
    return out << "refusal " << static_cast<int>(refusal.reason) << " at " << rangeName(refusal.where) << " "
               << refusal.detail;
}

}  // namespace platform::sheet
