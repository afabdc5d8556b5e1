/*
 * Replaces every occurrence of one substring with another in a copy of the source.
 */
#include "text_replace.h"

namespace portix {

std::string replaceAllSubstr(std::string_view source, std::string_view oldText, std::string_view newText)
{
    std::string result(source);
    if (oldText.empty() || oldText == newText) return result;
    const bool shrinks = newText.size() < oldText.size();
    size_t position = result.find(oldText);
    while (position != std::string::npos) {
        result.replace(position, oldText.size(), newText);
        // For "aab" with "ab" replaced by "bbaa", the replacement at 1 gives "abbaa" and the
        // search resumes at 5. The "ab" formed at 0 therefore stays, as the Split export test
        // expects.
        position = result.find(oldText, shrinks ? 0 : position + newText.size());
    }
    return result;
}

}  // namespace portix
