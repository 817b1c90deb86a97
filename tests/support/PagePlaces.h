#pragma once

#include "core/PageControls.h"

#include <map>
#include <ostream>
#include <utility>

// The places of the pages' controls held in a table, for testing what core derives from them
// without building an editor.
class PagePlaces final : public core::ControlPlaces
{
public:
    // Where every build puts the controls: the knob table's knobs and the titles, icons, boxes and
    // buttons placed from them. The WOOFERS title stands where a build after the first leaves it;
    // the one title no build sets up has no bounds.
    static PagePlaces fullLayout();

    core::Box boundsOf(core::ControlRef control) const override;
    void set(core::ControlRef control, core::Box bounds);
    void move(core::ControlRef control, int dx, int dy);

private:
    std::map<std::pair<int, int>, core::Box> places;
};

namespace core
{
// "(x, y, width, height)" in failure messages.
void PrintTo(const Box& box, std::ostream* os);
} // namespace core
