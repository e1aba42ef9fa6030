// fills.h -- inside screen/: how RedrawScreen fills the cells, for the redraw equality test
#pragma once

// true: every cell flood-filled in the plain order; false (the program's way): bars for the
// live cells where a flood fill would cover exactly the interior.
void RedrawScreenWithPlainFills(bool plain);
