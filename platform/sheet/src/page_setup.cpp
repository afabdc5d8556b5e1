/*
 * Reads a worksheet's print settings from its pageSetup and sheetPr elements into a PageSetup: the
 * paper's sides in inches, turned for landscape, the fit-to-page flag and page counts, and the
 * scale. A missing element or attribute gives the defaults below, because pugixml answers a
 * missing node or attribute with an empty one.
 */
#include "platform/sheet/page_setup.h"

#include <cmath>
#include <cstring>

namespace platform::sheet {
namespace {

struct Paper {
    int code;
    double width;  // inches, portrait
    double height;
};

// The paper codes of the file format that a workstation's printer may hold.
constexpr Paper kPapers[] = {{1, 8.5, 11.0},   {3, 11.0, 17.0},  {5, 8.5, 14.0},     {8, 11.69, 16.54},
                             {9, 8.27, 11.69}, {11, 5.83, 8.27}, {12, 10.12, 14.33}, {13, 7.17, 10.12}};
constexpr int kA4 = 9;

// An unknown code falls back to the kA4 entry. The recursion ends at once because kA4 is in the
// table.
Paper paperOf(int code)
{
    for (const Paper& paper : kPapers) {
        if (paper.code == code) return paper;
    }
    return paperOf(kA4);
}

// The schema bounds a print's scale to 10..400 percent.
double scaleOf(pugi::xml_attribute attribute)
{
    const double scale = attribute.as_double(100.0);
    // NaN, an infinity, or a value outside the bounds (e.g. 5 or 500) reads as 100.
    return std::isfinite(scale) && scale >= 10.0 && scale <= 400.0 ? scale : 100.0;
}

int pagesOf(pugi::xml_attribute attribute)
{
    const int pages = attribute.as_int(1);
    // Zero is kept as it is; a negative count reads as 1.
    return pages >= 0 ? pages : 1;
}

}  // namespace

PageSetup readPageSetup(pugi::xml_node worksheet)
{
    const pugi::xml_node setup = worksheet.child("pageSetup");
    const Paper paper = paperOf(setup.attribute("paperSize").as_int(kA4));
    const bool landscape = std::strcmp(setup.attribute("orientation").value(), "landscape") == 0;
    PageSetup result;
    // Landscape swaps the portrait sides: code 9 gives 11.69 wide by 8.27 high.
    result.paperWidth = landscape ? paper.height : paper.width;
    result.paperHeight = landscape ? paper.width : paper.height;
    result.fitToPage = worksheet.child("sheetPr").child("pageSetUpPr").attribute("fitToPage").as_bool(false);
    result.fitToWidth = pagesOf(setup.attribute("fitToWidth"));
    result.fitToHeight = pagesOf(setup.attribute("fitToHeight"));
    result.scale = scaleOf(setup.attribute("scale"));
    return result;
}

}  // namespace platform::sheet
