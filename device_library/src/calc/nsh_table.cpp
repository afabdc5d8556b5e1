// The 40 nominal static characteristics as constant data. Every literal carries the L suffix: a
// double literal would round a sub-range bound and move a signal on it into the other polynomial.
#include "calc/nsh_record.h"

#include "calc/series.h"

namespace vesk::calc {
namespace {

using Poly = std::array<long double, 16>;
constexpr long double kLast = std::numeric_limits<long double>::infinity();

// Direct polynomials, c0 first: argument W = R/R0 for the resistance families, E in mV for the
// thermocouples. Cold-junction cubics: E in mV of t in degrees Celsius.
constexpr Poly kCopperM1Low = {-261.7998707806L, 1113.2684938311L, -8769.5794747505L, 39088.450633699L,
                               -65000.367057823L};
constexpr Poly kCopperM1Mid = {-283.43652117452L, 1368.3992424984L, -9435.8754190074L, 41883.336747335L,
                               -108699.93371813L, 165237.62616152L, -136314.24348468L, 47109.700802048L};
constexpr Poly kCopperM1High = {-238.66719744655L, 295.69162045928L, -183.91559108638L, 242.65853543038L,
                                -163.65345443771L, 55.363161713744L, -7.4679526080842L};
constexpr Poly kCopperM2 = {-234.65272299759L, 234.65308460008L};
constexpr Poly kPlatinumPLowest = {-29.76770706747L, 188.61371166198L, 77.533596424696L,
                                   17.952929072341L, 2.1993143862527L, 0.111973331093L};
constexpr Poly kPlatinumPLow = {-246.20910689062L, 349.46973334163L,  -908.59079000522L,
                                3698.2551695944L,  -8878.5223933871L, 13174.09466095L,
                                -11829.943579571L, 5884.710785736L,   -1243.2651993644L};
constexpr Poly kPlatinumPMid = {-242.95975063405L, 234.34447163666L, 8.3895740811171L, 0.10669174308673L,
                                0.11741589440907L};
constexpr Poly kPlatinumPHigh = {-232.03713738856L, 215.7178242499L, 19.150278028243L, -2.511061504603L,
                                 0.35249868825903L};
constexpr Poly kPlatinumPt = {-242.19302869L, 224.70309922L,  12.840902325L,    30.305634056L,
                              -55.858027723L, 48.356184217L,  -24.550604647L,   7.7220099854L,
                              -1.4833897564L, 0.15978946945L, -0.0074067893434L};
constexpr Poly kNickel = {-273.55129033832L, 459.48817710849L, -324.23843319077L, 355.19879704363L,
                          -1091.0842325419L, 2683.9081700942L, -3806.8410076102L, 3274.525862462L,
                          -1754.9387168899L, 574.63114028991L, -105.40253238409L, 8.3094581480564L};
constexpr Poly kTypeKLow = {-200.61634920752L, 66.521023426409L, 6.2535648305281L,  2.8518184216522L,
                            4.8695667110538L,  9.1210653092695L, -26.298893982294L, 24.86589768201L,
                            -11.539169619835L, 2.6735497905489L, -0.24631961780223L};
constexpr Poly kTypeKHigh = {-31.12396358401L,    34.494904260313L,     -1.2751821289214L,
                             0.092933604642094L,  -0.0043972570933845L, 0.00013052502611851L,
                             -2.302464406576e-6L, 2.2021025952667e-8L,  -8.7665782441068e-11L};
constexpr Poly kTypeKColdJunction = {-0.0004134199135788L, 0.039438221500729L, 0.000026271645021692L,
                                     -1.1016414141628e-7L};
constexpr Poly kTypeLLow = {-0.0016571118956206L, 15.527049790523L,     -0.62642910957057L,   -0.1895072106093L,
                            -0.048476229131808L,  -0.0052740951758302L, -0.00023414272918131L};
constexpr Poly kTypeLHigh = {0.02720681485826L,     15.727021995666L,    -0.20922792975165L,   0.0070980230313548L,
                             -0.00018920895251639L, 3.4076951443062e-6L, -3.4092515008598e-8L, 1.4073195444202e-10L};
constexpr Poly kTypeLColdJunction = {0.000023809523967052L, 0.06334742063495L, 0.000058630952379883L,
                                     -5.9027777769089e-8L};
constexpr Poly kTypeJLow = {0.02521794186685L,   19.852288917438L,     -0.2669251233268L,    0.015938261030357L,
                            0.0039939501422336L, 0.00066042465716785L, -0.0003249472837741L, -0.000034383752068172L,
                            5.5358744624474e-6L, 7.13657352616e-7L};
constexpr Poly kTypeJHigh = {-4.7078721754126L,    22.347171269209L,     -0.77139951822233L,   0.079011466221669L,
                             -0.0051907319545952L, 0.00022637296125988L, -6.467052093737e-6L,  1.1695582993678e-7L,
                             -1.2756201624799e-9L, 7.6166684949561e-12L, -1.9059399068255e-14L};
constexpr Poly kTypeJColdJunction = {0.00019264069320563L, 0.050384740259764L, 0.000029607683981912L,
                                     -6.5340909086188e-8L};
constexpr Poly kTypeTLow = {-187.78039008707L, 57.501045241792L,  16.026334771274L,   2.868838842085L,
                            0.16622437140461L, 0.33590391708259L, -0.047038663573208L};
constexpr Poly kTypeTHigh = {0.020568314403508L, 25.831817443288L,     -0.70599245614453L,
                             0.035184402056736L, -0.0011195381933376L, 0.000015385005859475L};
constexpr Poly kTypeTColdJunction = {-0.00071428571436368L, 0.038649603174584L, 0.000042738095238487L,
                                     -1.3888888889066e-8L};
constexpr Poly kTypeNLow = {-154.00526454489L, 64.184057487671L,  17.172499042584L, 3.9789426532027L,
                            0.86337366739411L, 0.31500893551431L, 0.1313137807653L, 0.030015986485295L};
constexpr Poly kTypeNHigh = {-0.045429355769572L,  38.82558002165L,      -1.1729242391656L,
                             0.071016309305255L,   -0.0031122642243632L, 0.000092434317134586L,
                             -1.7159951827143e-6L, 1.7850542199691e-8L,  -7.8953392295281e-11L};
constexpr Poly kTypeNColdJunction = {0.00014285714295034L, 0.02586214285713L, 0.000018750000000165L};
constexpr Poly kTypeRLow = {0.055855983242205L, 189.56530871548L, -100.12731306733L,  135.39508177596L,
                            -164.54067461176L,  142.81139640038L, -83.629591833088L,  32.622229837124L,
                            -8.3388671107087L,  1.3399983433604L, -0.12271198626264L, 0.0048825173026937L};
constexpr Poly kTypeRHigh = {-100.13602429896L,   251.23900723706L,   -59.076148586804L,    12.917184565471L,
                             -1.820718668273L,    0.16683375917408L,  -0.0099263170150311L, 0.00037053325060421L,
                             -7.884451619416e-6L, 7.2934764291708e-8L};
constexpr Poly kTypeRColdJunction = {0.000032467532452484L, 0.0052851911976908L, 0.000013698593073583L,
                                     -1.8308080807865e-8L};
constexpr Poly kTypeSLow = {0.02986211075616L, 185.36092539077L,  -83.06754441152L,    96.879283150648L,
                            -99.107716568443L, 72.61386582578L,   -36.038801802378L,   11.939701099614L,
                            -2.5940566344349L, 0.35428555817895L, -0.027562408904236L, 0.00093104406697753L};
constexpr Poly kTypeSHigh = {-1383.6869743649L,      1424.7102641126L,   -523.39804533892L,   118.40959098142L,
                             -16.887138751975L,      1.5714749834452L,   -0.095530421350804L, 0.003663486458892L,
                             -0.000080517111843099L, 7.7351019809193e-7L};
constexpr Poly kTypeSColdJunction = {0.00002832359717737L, 0.0054073508585585L, 0.000012399429102335L,
                                     -1.8780978932963e-8L};
constexpr Poly kTypeA1Low = {0.067032817008604L,   82.622883486053L,      -7.6361312024193L,
                             1.580498079446L,      -0.22528901263544L,    0.02121706330212L,
                             -0.0012310174689799L, 0.000039633809606647L, -5.3978087631497e-7L};
constexpr Poly kTypeA1High = {4982.0634601856L,
                              -2327.2016818265L,
                              454.98107456807L,
                              -44.770179165972L,
                              2.3346233375173L,
                              -0.045572848952064L,
                              -0.0016128473414471L,
                              0.00012451430829376L,
                              -3.1937089543997e-6L,
                              3.3732768344587e-8L,
                              0.0L,
                              -1.8815138938557e-12L};
constexpr Poly kTypeA1ColdJunction = {-0.000047619047642291L, 0.01201111111113L, 0.000015327380951767L,
                                      -1.7361111107333e-8L};
constexpr Poly kTypeA2 = {0.068602961533889L,     84.725870030908L,    -10.295508035749L,    2.672805064232L,
                          -0.48813529379224L,     0.062003710205319L,  -0.0054119474319147L, 0.00032159220640352L,
                          -0.000012742459647467L, 3.2171563127814e-7L, -4.6800037342471e-9L, 2.9860039563694e-11L};
constexpr Poly kTypeA2ColdJunction = {-7.9365078583159e-6L, 0.011655621693095L, 0.000020486111111808L,
                                      -3.2407407411944e-8L};
constexpr Poly kTypeA3 = {0.070354979599589L,   84.584903578945L,    -8.8961758682518L,    2.1067636971657L,
                          -0.35857299423692L,   0.043311561204042L,  -0.0036463533046583L, 0.00021132293447286L,
                          -8.2412708444911e-6L, 2.0641338294014e-7L, -2.9994097424514e-9L, 1.9230845451563e-11L};
constexpr Poly kTypeA3ColdJunction = {0.000015873015840565L, 0.011722089947099L, 0.000016527777777593L,
                                      -1.8518518518104e-8L};
constexpr Poly kTypeB = {209.02310079559L,     290.19771488156L,     -55.3412074052L,
                         10.637032693278L,     -1.4163780210321L,    0.12426321994575L,
                         -0.0068282835755862L, 0.00021311680870189L, -2.8790751496254e-6L};
constexpr Poly kTypeBColdJunction = {-0.0001190476190485L, -0.00023571428571424L, 5.6547619047618e-6L};
constexpr Poly kTypeELow = {-207.25960783973L, 42.922594184743L,     11.100237729625L,
                            2.9823271658178L,  -0.0068717155991928L, 0.20642416520333L};
constexpr Poly kTypeEHigh = {-0.031662514003295L,  17.10792078374L,       -0.24973575052553L,
                             0.0087360374936896L,  -0.00021957711309294L, 3.7101821510108e-6L,
                             -3.8117589493601e-8L, 2.1129148232118e-10L,  -4.7473809136977e-13L};
constexpr Poly kTypeEColdJunction = {0.00033982683858368L, 0.058599855699814L, 0.000048436147188418L,
                                     -2.5883838399996e-8L};

// Type B below 2.431 mV (250 to 700 degrees Celsius): the ITS-90 inverse function of that range.
// The single polynomial above covers only 700 degrees Celsius and up; below, it strays by tens of
// degrees (59 at 250).
constexpr Poly kTypeBBelow700 = {98.423321L, 699.71500L,  -847.65304L, 1005.2644L, -833.45952L,
                                 455.08542L, -155.23037L, 29.886750L,  -2.4742860L};

// ITS-90 reference functions of thermo-emf (mV) of t from -270 to 0 degrees Celsius. From -270 to
// about -200 the logarithmic series above stray from them by up to 2.9 degrees Celsius.
constexpr Poly kTypeKBelow0 = {0.0L,
                               0.394501280250e-1L,
                               0.236223735980e-4L,
                               -0.328589067840e-6L,
                               -0.499048287770e-8L,
                               -0.675090591730e-10L,
                               -0.574103274280e-12L,
                               -0.310888728940e-14L,
                               -0.104516093650e-16L,
                               -0.198892668780e-19L,
                               -0.163226974860e-22L};
constexpr Poly kTypeTBelow0 = {0.0L,
                               0.387481063640e-1L,
                               0.441944343470e-4L,
                               0.118443231050e-6L,
                               0.200329735540e-7L,
                               0.901380195590e-9L,
                               0.226511565930e-10L,
                               0.360711542050e-12L,
                               0.384939398830e-14L,
                               0.282135219250e-16L,
                               0.142515947790e-18L,
                               0.487686622860e-21L,
                               0.107955392700e-23L,
                               0.139450270620e-26L,
                               0.797951539270e-30L};
constexpr Poly kTypeNBelow0 = {0.0L,
                               0.261591059620e-1L,
                               0.109574842280e-4L,
                               -0.938411115540e-7L,
                               -0.464120397590e-10L,
                               -0.263033577160e-11L,
                               -0.226534380030e-13L,
                               -0.760893007910e-16L,
                               -0.934196678350e-19L};
constexpr Poly kTypeEBelow0 = {0.0L,
                               0.586655087080e-1L,
                               0.454109771240e-4L,
                               -0.779980486860e-6L,
                               -0.258001608430e-7L,
                               -0.594525830570e-9L,
                               -0.932140586670e-11L,
                               -0.102876055340e-12L,
                               -0.803701236210e-15L,
                               -0.439794973910e-17L,
                               -0.164147763550e-19L,
                               -0.396736195160e-22L,
                               -0.558273287210e-25L,
                               -0.346578420130e-28L};

// ITS-90 inverse reference functions: D0..D9 from 0 to 961.78 degrees Celsius, B0..B15 from
// 13.8033 K to 273.16 K.
constexpr Poly kIts90Above = {439.932854L, 472.418020L, 37.684494L, 7.472018L, 2.920828L,
                              0.005184L,   -0.963864L,  -0.188732L, 0.191203L, 0.049025L};
constexpr Poly kIts90Below = {0.183324722L,  0.240975303L,  0.209108771L,  0.190439972L,  0.142648498L, 0.077993465L,
                              0.012475611L,  -0.032267127L, -0.075291522L, -0.056470670L, 0.076201285L, 0.123893204L,
                              -0.029201193L, -0.091173542L, 0.001317696L,  0.026025526L};

constexpr Segment power(long double upTo, const Poly& c)
{
    return Segment{upTo, Series::Power, 0.0L, c};
}

// Sums c_i (ln(x + offset))^i.
constexpr Segment logSeries(long double upTo, long double offset, const Poly& c)
{
    return Segment{upTo, Series::Log, offset, c};
}

// The iteration evaluates the model many times, so its trailing zeros are cut off.
constexpr NshRecord withInversion(NshRecord r, Inversion v)
{
    v.terms = v.model.size();
    while (v.terms > 0 && v.model[v.terms - 1] == 0.0L)
        --v.terms;
    r.inversions[r.inversionCount++] = v;
    return r;
}

constexpr NshRecord family(Family f)
{
    NshRecord r;
    r.family = f;
    return r;
}

// The reverse model is the standard copper characteristic of alpha 0.00428: linear from 0
// degrees Celsius, W = 1 + A t + B t (t + 6.7) + C t^3 below. (A quartic fit, 1 + 0.0042851 t
// - 2.8827e-7 t^2 + 2.2641e-9 t^3 - 4.4996e-12 t^4, misses the nominal W100 of 1.428 and the direct
// polynomials by up to 0.3 degrees Celsius.)
constexpr NshRecord copperM1(long double r0)
{
    NshRecord r = family(Family::CopperM1);
    r.r0 = r0;
    r.a = 0.00428L;
    r.b = -6.2032e-7L;
    r.c = 8.5154e-10L;
    r.direct = {power(0.2058L, kCopperM1Low), power(0.6539L, kCopperM1Mid), power(kLast, kCopperM1High)};
    r.segments = 3;
    r.w100Nominal = 1.428L;
    r.w100Limit = {1.4275L, 1.427L, 1.426L};
    return r;
}

// М2 is linear (alpha 0.00426): its reverse model has no higher terms, unlike М1's.
constexpr NshRecord copperM2(long double r0)
{
    NshRecord r = family(Family::CopperM2);
    r.r0 = r0;
    r.a = 0.00426L;
    r.direct[0] = power(kLast, kCopperM2);
    r.segments = 1;
    r.w100Nominal = 1.426L;
    r.w100Limit = {1.4255L, 1.425L, 1.424L};
    return r;
}

constexpr NshRecord platinumP(long double r0)
{
    NshRecord r = family(Family::PlatinumP);
    r.r0 = r0;
    r.a = 0.0039692L;
    r.b = -5.829e-7L;
    r.c = -4.3303e-12L;
    r.direct = {logSeries(0.173L, 0.0L, kPlatinumPLowest), power(1.0L, kPlatinumPLow), power(3.1717L, kPlatinumPMid),
                power(kLast, kPlatinumPHigh)};
    r.segments = 4;
    r.w100Nominal = 1.391L;
    r.w100Limit = {1.3905L, 1.39L, 1.3895L};
    // From -200 to 0 degrees Celsius the polynomials stray up to 0.13 degrees Celsius from the
    // characteristic of the reverse calculation. Below -200 the table follows a characteristic of
    // its own, the logarithmic series, which A, B, C cannot give (their resistance reaches 0 at
    // -239); the two differ by 0.13 degrees Celsius at -200, so the result moves from one to the
    // other between -205 and -200. The quartic bends down there: Newton's method from -205 climbs
    // to the root without overshooting.
    const Poly below0 = {1.0L, r.a, r.b, -100.0L * r.c, r.c};
    r = withInversion(r, {.rampFrom = powerSeries(below0, -205.0L),
                          .from = powerSeries(below0, -200.0L),
                          .to = 1.0L,
                          .tLow = -205.0L,
                          .tHigh = 0.0L,
                          .start = -205.0L,
                          .model = below0});
    // Above about 590 degrees Celsius the polynomials stray from the quadratic, by 0.8 degrees
    // Celsius at 850 and 1.5 at 1100; at 540 they are within 0.006, so the join is continuous. The
    // quadratic bends down as well and rises up to its vertex.
    const Poly above0 = {1.0L, r.a, r.b};
    const long double join = powerSeries(above0, 540.0L);
    return withInversion(r, {.rampFrom = join,
                             .from = join,
                             .to = kLast,
                             .tLow = 540.0L,
                             .tHigh = -r.a / (2.0L * r.b),
                             .start = 540.0L,
                             .model = above0});
}

constexpr NshRecord platinumPt(long double r0)
{
    NshRecord r = family(Family::PlatinumPt);
    r.r0 = r0;
    r.a = 0.0039083L;
    r.b = -5.775e-7L;
    r.c = -4.183e-12L;
    r.direct[0] = power(kLast, kPlatinumPt);
    r.segments = 1;
    r.w100Nominal = 1.385L;
    r.w100Limit = {1.3845L, 1.384L, 1.3835L};
    return r;
}

// The nominal W100 of alpha 0.00617 and class limits spaced below it as platinum's are.
constexpr NshRecord nickel()
{
    NshRecord r = family(Family::Nickel);
    r.r0 = 100.0L;
    r.a = 0.0054963L;
    r.b = 6.7556e-6L;
    r.c = 9.2004e-9L;
    r.direct[0] = power(kLast, kNickel);
    r.segments = 1;
    r.reverseBound = 100.0L;
    r.w100Nominal = 1.6170L;
    r.w100Limit = {1.6165L, 1.6160L, 1.6155L};
    // From 180 degrees Celsius the polynomial diverges (750 degrees Celsius off at 250); at 180 it is
    // within 0.004 of the characteristic. Above 100 the characteristic is a cubic that rises and
    // bends up for every t above 0, so Newton's method converges from any start there.
    const Poly above100 = {1.0L, r.a, r.b - 100.0L * r.c, r.c};
    const long double join = powerSeries(above100, 180.0L);
    return withInversion(r, {.rampFrom = join,
                             .from = join,
                             .to = kLast,
                             .tLow = 180.0L,
                             .tHigh = 250.0L,
                             .start = 250.0L,
                             .model = above100});
}

constexpr NshRecord thermocouple(Family f, const Segment& low, const Segment& high, const Poly& coldJunction)
{
    NshRecord r = family(f);
    r.direct = {low, high};
    r.segments = 2;
    r.reverse = coldJunction;
    return r;
}

constexpr NshRecord thermocouple(Family f, const Poly& whole, const Poly& coldJunction)
{
    NshRecord r = family(f);
    r.direct[0] = power(kLast, whole);
    r.segments = 1;
    r.reverse = coldJunction;
    return r;
}

// Thermo-emf up to that of `join`, where the table's logarithmic series meets the reference
// function (within 0.001 degrees Celsius), by that function. It rises and bends up from a little
// below -270 degrees Celsius, its lowest emf, so Newton's method from above never overshoots, and
// below that emf no temperature exists.
constexpr Inversion belowJoin(long double join, const Poly& reference)
{
    return {.rampFrom = -kLast,
            .from = -kLast,
            .to = powerSeries(reference, join),
            .tLow = -270.0L,
            .tHigh = join,
            .start = join,
            .model = reference};
}

constexpr NshRecord currentOutput(long double lo, long double hi)
{
    NshRecord r = family(Family::Current);
    r.currentMin = lo;
    r.currentMax = hi;
    r.percentClass = {0.1L, 0.25L, 0.5L, 1.0L, 1.5L, 2.0L};
    return r;
}

constexpr NshRecord voltageOutput()
{
    NshRecord r = family(Family::Voltage);
    r.voltageMin = 0.0L;
    r.voltageMax = 300.0L;
    return r;
}

constexpr NshRecord its90Reference()
{
    NshRecord r = family(Family::Reference);
    r.direct = {power(kLast, kIts90Above), power(kLast, kIts90Below)};
    return r;
}

constexpr std::array<NshRecord, 40> kTable = {
    family(Family::None),  // 0 "Nil NSH"
    copperM1(10.0L),
    copperM1(50.0L),
    copperM1(100.0L),  // 1-3 "10М1" "50М1" "100М1"
    copperM2(10.0L),
    copperM2(50.0L),
    copperM2(53.0L),
    copperM2(100.0L),  // 4-7 "10М2" .. "100М2"
    platinumP(10.0L),
    platinumP(46.0L),
    platinumP(50.0L),
    platinumP(100.0L),
    platinumP(500.0L),  // 8-12
    platinumPt(10.0L),
    platinumPt(50.0L),
    platinumPt(100.0L),
    platinumPt(500.0L),  // 13-16
    nickel(),            // 17 "100Н"
    withInversion(
        thermocouple(Family::TcK, logSeries(8.138L, 6.9L, kTypeKLow), power(kLast, kTypeKHigh), kTypeKColdJunction),
        belowJoin(-193.0L, kTypeKBelow0)),
    thermocouple(Family::TcL, power(0.0L, kTypeLLow), power(kLast, kTypeLHigh), kTypeLColdJunction),
    thermocouple(Family::TcJ, power(5.269L, kTypeJLow), power(kLast, kTypeJHigh), kTypeJColdJunction),
    withInversion(
        thermocouple(Family::TcT, logSeries(0.0L, 6.4L, kTypeTLow), power(kLast, kTypeTHigh), kTypeTColdJunction),
        belowJoin(-221.0L, kTypeTBelow0)),
    withInversion(
        thermocouple(Family::TcN, logSeries(0.0L, 4.4L, kTypeNLow), power(kLast, kTypeNHigh), kTypeNColdJunction),
        belowJoin(-213.0L, kTypeNBelow0)),
    thermocouple(Family::TcR, power(4.471L, kTypeRLow), power(kLast, kTypeRHigh), kTypeRColdJunction),
    thermocouple(Family::TcS, power(5.239L, kTypeSLow), power(kLast, kTypeSHigh), kTypeSColdJunction),
    thermocouple(Family::TcA1, power(16.128L, kTypeA1Low), power(kLast, kTypeA1High), kTypeA1ColdJunction),
    thermocouple(Family::TcA2, kTypeA2, kTypeA2ColdJunction),
    thermocouple(Family::TcA3, kTypeA3, kTypeA3ColdJunction),
    thermocouple(Family::TcB, power(2.431L, kTypeBBelow700), power(kLast, kTypeB), kTypeBColdJunction),
    withInversion(
        thermocouple(Family::TcE, logSeries(0.0L, 10.0L, kTypeELow), power(kLast, kTypeEHigh), kTypeEColdJunction),
        belowJoin(-210.0L, kTypeEBelow0)),
    currentOutput(0.0L, 5.0L),
    currentOutput(4.0L, 20.0L),
    currentOutput(0.0L, 20.0L),  // 30-32
    voltageOutput(),             // 33 "0-300мВ"
    family(Family::Reference),   // 34 "Обр.R1"
    its90Reference(),            // 35 "Обр.R2"
    family(Family::Reference),
    family(Family::Reference),
    family(Family::Reference),  // 36-38
    family(Family::None),       // 39 "User"
};

}  // namespace

const NshRecord* nshRecord(uint8_t code)
{
    return code < kTable.size() ? &kTable[code] : nullptr;
}

bool isResistance(uint8_t code)
{
    return code >= 1 && code <= 17;
}
bool isThermocouple(uint8_t code)
{
    return code >= 18 && code <= 29;
}
bool isCurrentOutput(uint8_t code)
{
    return code >= 30 && code <= 32;
}

}  // namespace vesk::calc
