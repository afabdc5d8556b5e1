#pragma once
// The changes a move makes to what refers to the moved cells, gathered before any is made, so that
// a move refused for one of them changes nothing.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/sheet/refusal.h"

namespace platform::sheet {

class ReferenceEdits {
public:
    void setText(pugi::xml_node node, std::string value, bool* modified = nullptr);
    void setAttribute(pugi::xml_attribute attribute, std::string value, bool* modified = nullptr);
    // The node goes from its parent, after every other change.
    void remove(pugi::xml_node node, bool* modified = nullptr);
    // Any change, made with the others.
    void add(std::function<void()> change);

    // The first refusal counts; a refused plan is never applied.
    void refuse(Refusal refusal);
    const Refusal& refusal() const { return refusal_; }

    void apply();

private:
    std::vector<std::function<void()>> changes_;
    std::vector<std::function<void()>> removals_;
    std::set<pugi::xml_node> removed_;
    Refusal refusal_;
};

}  // namespace platform::sheet
