#pragma once
// The best class met: the strictest class that every point meets. (Moving on to a looser class at
// the first failing point and never looking back could name a class an earlier point misses.)
namespace vesk::calc {

// `meets(k, i)`: point i meets class k. Returns classCount when no class is met by all.
template <class Meets>
int bestClassMetByAll(int classCount, int pointCount, Meets meets)
{
    for (int k = 0; k < classCount; ++k) {
        bool all = true;
        for (int i = 0; i < pointCount && all; ++i)
            all = meets(k, i);
        if (all) return k;
    }
    return classCount;
}

}  // namespace vesk::calc
