// A library that calls into another one, resolved when it is loaded.
extern "C" int stubDependencyAnswer();

extern "C" int stubNeedingAnswer()
{
    return stubDependencyAnswer();
}
