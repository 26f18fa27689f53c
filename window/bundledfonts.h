#pragma once

// Makes the fonts in the fonts folder beside the program available to it, as
// the layout's Liberation fonts, which Windows lacks, travel with it there.
void loadBundledFonts();
