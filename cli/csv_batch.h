#pragma once
// Batch calculation: CSV rows "method,A1,Q1,K,Q2" in (an optional first header row
// whose first field is "method"), one output row per input record out, in input
// order, by the turn row's columns (rows/row_texts.h): CSV under the header
// "method,A1,Q1,K,Q2,Y,W,A2,L,status,message" (with TF,TF2 after W when asked),
// or one JSON object per line with the same keys and texts and TF, TF2 after W.
// Each row stands alone: a bad row becomes an error row and the batch goes on.

#include "cli/byte_stream.h"
#include "cli/ordered_chunks.h"
#include "cli/output_form.h"

namespace azturn::cli {

// Exit status: 0 when every row is ok, 1 when any is not. A read failure leaves
// as ReadFailed once the rows before it are written; a write failure leaves as
// WriteFailed at once.
// K is degrees per `per` length units (positive, finite). JSON rows carry TF and
// TF2; CSV rows only with toolface_columns.
struct BatchOptions {
  double per = 100;
  bool toolface_columns = false;
};
int RunCsvBatch(ByteSource& in, ByteSink& out, OutputForm form, const BatchOptions& options = {});
// The same with chunks of plan.chunk_bytes on plan.workers threads (0: on the
// calling thread): the same bytes out whatever the plan.
int RunCsvBatch(ByteSource& in, ByteSink& out, OutputForm form, const ChunkPlan& plan,
                const BatchOptions& options = {});

}  // namespace azturn::cli
