// The library that the needing stub calls into.
extern "C" int stubDependencyAnswer()
{
    return 42;
}
