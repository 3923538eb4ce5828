#ifndef BENCHFIGURELINE_H
#define BENCHFIGURELINE_H

#include <cstdio>

// One line of a benchmark's table: the measure, the program's figure, its baseline and their
// ratio ("-" without a baseline), and the target.
inline void printFigureLine(const char *measure, double program, double baseline, const char *target,
                            int measureWidth = 46)
{
    char base[32] = "-";
    char ratio[32] = "-";
    if (baseline > 0) {
        std::snprintf(base, sizeof base, "%.1f", baseline);
        std::snprintf(ratio, sizeof ratio, "%.2f", program / baseline);
    }
    std::printf("  %-*s %12.1f %12s %8s   %s\n", measureWidth, measure, program, base, ratio, target);
}

#endif // BENCHFIGURELINE_H
