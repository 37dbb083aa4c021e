#pragma once
// The toolface's texts for a person live beneath the front ends, in rows/ (the
// pictures of the planner use them too); the command line names them here.

#include "rows/toolface_texts.h"

namespace azturn::cli {

using rows::ToolfaceForLegend;
using rows::ToolfaceSideText;
using rows::VerticalInclination;

}  // namespace azturn::cli
