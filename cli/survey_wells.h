#pragma once
// `azturn-cli survey --well COLUMN`: a file of many wells, each computed on its
// own. The rows of each well are what `survey` writes for that well alone (with
// the same options), with the well's name first in a column of the well
// column's name; the wells in the order they first appear in the file.
//
// A well that cannot be computed (a bad station, depths not increasing within
// the well, a leg no arc makes, a depth asked for outside it) gets its message
// on standard error, naming the well, and writes no row; the other wells are
// not affected, and the exit status is then 2. Standard error names each well's
// vertical-section azimuth. A file that cannot be read at all (no header, no
// such column) is refused as a single survey is.

#include <cstdio>
#include <string>

#include "cli/byte_stream.h"
#include "cli/output_form.h"
#include "cli/survey_run.h"

namespace azturn::cli {

// Exit status 0, or 2 when a well (or the file) was refused. The turn is not
// asked for (options.turn empty). A read failure leaves as ReadFailed, a write
// failure as WriteFailed.
int RunSurveyWells(ByteSource& in, const SurveyRunOptions& options, const std::string& well_column, OutputForm form,
                   ByteSink& out, std::FILE* err);

}  // namespace azturn::cli
