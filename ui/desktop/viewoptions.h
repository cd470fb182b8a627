#pragma once
// The five view options of the Settings menu, off by default and remembered between runs of the
// program with QSettings. Nothing else is remembered.

#include "view/renderoptions.h"

class QMenu;

namespace zentorak {

struct ViewOptions {
    RenderOptions render;           // "Connect points", "Grid", "Readable axes"
    bool wideLegend = false;        // "Wide legend": the legend as wide as its longest line
    bool pointsOfInterest = false;  // "Points of interest": the analysis marked on the plot
};

// The options in force: loaded when the menu items are made, changed by them.
const ViewOptions& viewOptions();
void setViewOptions(const ViewOptions& options);

// The remembered options; all off when nothing has been saved.
ViewOptions loadViewOptions();
void saveViewOptions(const ViewOptions& options);

// Appends the five checkable items to the menu, checked as loadViewOptions() says, and puts
// those options in force; toggling an item changes and saves the options.
void addViewOptionItems(QMenu* menu);

}  // namespace zentorak
