/*
 * Queues edits to XML nodes and makes them all in one apply, so that a refused plan leaves the
 * document untouched. Changes run in the order they were queued, then removals, so that no change
 * reaches a node already freed by its parent's remove_child.
 */
#include "reference_edits.h"

namespace platform::sheet {
namespace {

void mark(bool* modified)
{
    if (modified != nullptr) *modified = true;
}

}  // namespace

void ReferenceEdits::setText(pugi::xml_node node, std::string value, bool* modified)
{
    // A value already in place at planning time queues nothing, so it never marks modified.
    if (value == node.text().get()) return;
    add([node, value = std::move(value), modified] {
        node.text().set(value.c_str());
        mark(modified);
    });
}

void ReferenceEdits::setAttribute(pugi::xml_attribute attribute, std::string value, bool* modified)
{
    if (value == attribute.value()) return;
    add([attribute, value = std::move(value), modified]() mutable {
        attribute.set_value(value.c_str());
        mark(modified);
    });
}

void ReferenceEdits::remove(pugi::xml_node node, bool* modified)
{
    // A node queued twice is removed once.
    if (!removed_.insert(node).second) return;
    removals_.push_back([node, modified] {
        node.parent().remove_child(node);
        mark(modified);
    });
}

void ReferenceEdits::add(std::function<void()> change)
{
    changes_.push_back(std::move(change));
}

void ReferenceEdits::refuse(Refusal refusal)
{
    if (refusal_.empty()) refusal_ = std::move(refusal);
}

void ReferenceEdits::apply()
{
    // A refused plan keeps its queue and changes nothing; after a full apply the queues are empty,
    // so a second apply does nothing.
    if (!refusal_.empty()) return;
    for (const auto& change : changes_)
        change();
    for (const auto& removal : removals_)
        removal();
    changes_.clear();
    removals_.clear();
    removed_.clear();
}

}  // namespace platform::sheet
