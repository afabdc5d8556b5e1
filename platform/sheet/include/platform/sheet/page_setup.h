#pragma once
// How a worksheet's page is printed: the paper as it lies and how the print is scaled onto it.
#include <pugixml.hpp>

namespace platform::sheet {

struct PageSetup {
    double paperWidth = 8.27;  // inches, across the page as it is printed
    double paperHeight = 11.69;
    bool fitToPage = false;  // scaled to fit pages rather than by `scale`
    int fitToWidth = 1;      // pages across and down the print fits in; 0 leaves that direction free
    int fitToHeight = 1;
    double scale = 100.0;  // percent, when not fitted to pages
};

// The page setup of a worksheet part's <worksheet> element; what it leaves out or states out of
// bounds takes the spreadsheet's default, and a paper it does not name is A4.
PageSetup readPageSetup(pugi::xml_node worksheet);

}  // namespace platform::sheet
