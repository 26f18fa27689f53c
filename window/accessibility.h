#pragma once

// What screen readers get beyond Qt 6.4's own accessibility interfaces: line
// edits whose text attributes cover their whole text (Qt's cover nothing, and
// Orca then reads "170" as "17") and that find the word at the end of their
// text (Qt's look for it forever), and a top-level plain widget exposed as a
// window, a frame to AT-SPI, rather than a filler. Installed once; widgets
// made before the first call keep Qt's interfaces.
void installAccessibleInterfaces();
