#pragma once

namespace quantix {

// `quantix --update-rates`: the window's rate update without a window or a display (and what
// quantix-cli --update-rates runs). Takes the folder's lock as the window does and refuses
// while a window holds it; fetches both sources, has the core rewrite "Currency.txt" and its
// record, and reinstalls Currency in the package in use unless it holds units of the user's
// own. Says on standard output what the rates now are, on standard error what failed.
// Exit status 0 when every source gave its rates, 1 when one failed but the other's were
// written, 2 when nothing changed.
int RunHeadlessRateUpdate(int argc, char** argv);

} // namespace quantix
