#pragma once
// The paint stage counter: every paint step sets it before it starts, so that a failed paint
// names the last step entered.
extern int tr2d;
