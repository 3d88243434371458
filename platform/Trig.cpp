/*
 * Computes sine, cosine and tangent of an Extended. Each function takes the absolute value, gets
 * from reduced() a remainder within pi/4 of zero and a quadrant number, and runs Taylor series on
 * the remainder in hi + lo pairs; the quadrant then chooses the series and, together with the
 * argument's sign for sine and tangent, the sign. The pair arithmetic counts on a 64-bit
 * significand, on rounding to nearest and on the compiler keeping the written order of operations:
 * regrouped sums would cancel the error terms to zero. Nothing is kept between calls.
 */
#include "platform/Extended.h"

#include <cmath>
#include <cstdint>

// The library's sinl, cosl and tanl differ between platforms: MinGW's use the x87 instructions,
// whose reduction against a 66-bit pi loses digits for large arguments. These reduce the
// argument exactly and evaluate the series in double-Extended arithmetic (about 128 bits), so
// the results are correctly rounded in all but the rarest cases and the same everywhere.

namespace quantix {

namespace {

// A value as the unevaluated sum hi + lo, |lo| at most half an ulp of hi.
struct DD {
    long double hi;
    long double lo;
};

DD quickTwoSum(long double a, long double b) { // |a| >= |b|
    const long double s = a + b;
    return {s, b - (s - a)};
}

// bb is the part of b that reached s; the two differences recover what each operand lost, so s
// plus the error equals a + b exactly. Unlike quickTwoSum it needs no order of size between a and
// b.
DD twoSum(long double a, long double b) {
    const long double s = a + b;
    const long double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// Veltkamp's split of a 64-bit significand into two halves of 32 bits.
void split(long double a, long double& hi, long double& lo) {
    // The factor pushes the low 32 bits out of the product, so the subtraction leaves the upper
    // half. It would overflow for an `a` within about 2^32 of the largest long double; the reduced
    // values used here are far smaller.
    const long double t = 4294967297.0L * a; // 2^32 + 1
    hi = t - (t - a);
    lo = a - hi;
}

// The rounded product and its rounding error. The halves multiply without rounding, and p is taken
// off the largest partial product first, so the small rest survives.
DD twoProd(long double a, long double b) {
    const long double p = a * b;
    long double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// Sums the high and the low parts with their errors, then folds the errors in one at a time;
// quickTwoSum restores the rule for lo after each.
DD add(DD x, DD y) {
    DD s = twoSum(x.hi, y.hi);
    const DD t = twoSum(x.lo, y.lo);
    s.lo += t.hi;
    s = quickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return quickTwoSum(s.hi, s.lo);
}

DD mul(DD x, DD y) {
    DD p = twoProd(x.hi, y.hi);
    // The product of the two low parts is left out: at about 2^-128 of the result it is beyond
    // what a pair holds.
    p.lo += x.hi * y.lo + x.lo * y.hi;
    return quickTwoSum(p.hi, p.lo);
}

DD neg(DD x) { return {-x.hi, -x.lo}; }

// Long division: each quotient comes from the high parts alone and is multiplied back, so the next
// one corrects the rest. y.hi must not be zero.
DD div(DD x, DD y) {
    const long double q1 = x.hi / y.hi;
    DD r = add(x, neg(mul(y, {q1, 0})));
    const long double q2 = r.hi / y.hi;
    r = add(r, neg(mul(y, {q2, 0})));
    const long double q3 = r.hi / y.hi;
    return add(quickTwoSum(q1, q2), {q3, 0});
}

// 2/pi: 262 words of its binary fraction, most significant first.
constexpr std::uint64_t kTwoOverPi[262] = {
    0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041, 0xfe5163abdebbc561,
    0xb7246e3a424dd2e0, 0x06492eea09d1921c, 0xfe1deb1cb129a73e, 0xe88235f52ebb4484,
    0xe99c7026b45f7e41, 0x3991d639835339f4, 0x9c845f8bbdf9283b, 0x1ff897ffde05980f,
    0xef2f118b5a0a6d1f, 0x6d367ecf27cb09b7, 0x4f463f669e5fea2d, 0x7527bac7ebe5f17b,
    0x3d0739f78a5292ea, 0x6bfb5fb11f8d5d08, 0x56033046fc7b6bab, 0xf0cfbc209af4361d,
    0xa9e391615ee61b08, 0x6599855f14a06840, 0x8dffd8804d732731, 0x06061556ca73a8c9,
    0x60e27bc08c6b47c4, 0x19c367cddce8092a, 0x8359c4768b961ca6, 0xddaf44d15719053e,
    0xa5ff07053f7e33e8, 0x32c2de4f98327dbb, 0xc33d26ef6b1e5ef8, 0x9f3a1f35caf27f1d,
    0x87f121907c7c246a, 0xfa6ed5772d30433b, 0x15c614b59d19c3c2, 0xc4ad414d2c5d000c,
    0x467d862d71e39ac6, 0x9b0062337cd2b497, 0xa7b4d55537f63ed7, 0x1810a3fc764d2a9d,
    0x64abd770f87c6357, 0xb07ae715175649c0, 0xd9d63b3884a7cb23, 0x24778ad623545ab9,
    0x1f001b0af1dfce19, 0xff319f6a1e666157, 0x9947fbacd87f7eb7, 0x652289e83260bfe6,
    0xcdc4ef09366cd43f, 0x5dd7de16de3b5892, 0x9bde2822d2e88628, 0x4d58e232cac616e3,
    0x08cb7de050c017a7, 0x1df35be01834132e, 0x6212830148835b8e, 0xf57fb0adf2e91e43,
    0x4a48d36710d8ddaa, 0x425faece616aa428, 0x0ab499d3f2a6067f, 0x775c83c2a3883c61,
    0x78738a5a8cafbdd7, 0x6f63a62dcbbff4ef, 0x818d67c12645ca55, 0x36d9cad2a8288d61,
    0xc277c9121426049b, 0x4612c459c444c5c8, 0x91b24df31700ad43, 0xd4e5492910d5fdfc,
    0xbe00cc941eeece70, 0xf53e1380f1ecc3e7, 0xb328f8c79405933e, 0x71c1b3092ef3450b,
    0x9c12887b20ab9fb5, 0x2ec292472f327b6d, 0x550c90a7721fe76b, 0x96cb314a1679e279,
    0x4189dff49794e884, 0xe6e29731996bed88, 0x365f5f0efdbbb49a, 0x486ca46742727132,
    0x5d8db8159f09e5bc, 0x25318d3974f71c05, 0x30010c0d68084b58, 0xee2c90aa4702e774,
    0x24d6bda67df77248, 0x6eef169fa6948ef6, 0x91b45153d1f20acf, 0x3398207e4bf56863,
    0xb25f3edd035d407f, 0x8985295255c06437, 0x10d86d324832754c, 0x5bd4714e6e5445c1,
    0x090b69f52ad56614, 0x9d072750045ddb3b, 0xb4c576ea17f9877d, 0x6b49ba271d296996,
    0xacccc65414ad6ae2, 0x9089d98850722cbe, 0xa4049407777030f3, 0x27fc00a871ea49c2,
    0x663de06483dd9797, 0x3fa3fd94438c860d, 0xde41319d39928c70, 0xdde7b7173bdf082b,
    0x3715a0805c93805a, 0x921110d8e80faf80, 0x6c4bffdb0f903876, 0x185915a562bbcb61,
    0xb989c7bd401004f2, 0xd2277549f6b6ebbb, 0x22dbaa140a2f2689, 0x768364333b091a94,
    0x0eaa3a51c2a31dae, 0xedaf12265c4dc26d, 0x9c7a2d9756c0833f, 0x03f6f0098c402b99,
    0x316d07b43915200c, 0x5bc3d8c492f54bad, 0xc6a5ca4ecd37a736, 0xa9e69492ab6842dd,
    0xde6319ef8c76528b, 0x6837dbfcaba1ae31, 0x15dfa1ae00dafb0c, 0x664d64b705ed3065,
    0x29bf56573aff47b9, 0xf96af3be75df9328, 0x3080abf68c6615cb, 0x040622fa1de4d9a4,
    0xb33d8f1b5709cd36, 0xe9424ea4be13b523, 0x331aaaf0a8654fa5, 0xc1d20f3f0bcd785b,
    0x76f923048b7b7217, 0x8953a6c6e26e6f00, 0xebef584a9bb7dac4, 0xba66aacfcf761d02,
    0xd12df1b1c1998c77, 0xadc3da4886a05df7, 0xf480c62ff0ac9aec, 0xddbc5c3f6dded01f,
    0xc790b6db2a3a25a3, 0x9aaf009353ad0457, 0xb6b42d297e804ba7, 0x07da0eaa76a1597b,
    0x2a12162db7dcfde5, 0xfafedb89fdbe896c, 0x76e4fca90670803e, 0x156e85ff87fd073e,
    0x2833676186182aea, 0xbd4dafe7b36e6d8f, 0x3967955bbf3148d7, 0x8416df30432dc735,
    0x6125ce70c9b8cb30, 0xfd6cbfa200a4e46c, 0x05a0dd5a476f21d2, 0x1262845cb9496170,
    0xe0566b0152993755, 0x50b7d51ec4f1335f, 0x6e13e4305da92e85, 0xc3b21d3632a1a4b7,
    0x08d4b1ea21f716e4, 0x698f77ff2780030c, 0x2d408da0cd4f99a5, 0x20d3a2b30a5d2f42,
    0xf9b4cbda11d0be7d, 0xc1db9bbd17ab81a2, 0xca5c6a0817552e55, 0x0027f0147f8607e1,
    0x640b148d4196debe, 0x872afddab6256b34, 0x897bfef3059ebfb9, 0x4f6a68a82a4a5ac4,
    0x4fbcf82d985ad795, 0xc7f48d4d0da63a20, 0x5f57a4b13f149538, 0x800120cc86dd71b6,
    0xdec9f560bf11654d, 0x6b0701acb08cd0c0, 0xb24855510efb1ec3, 0x72953b06a33540c0,
    0x7bdc06cc45e0fa29, 0x4ec8cad641f3e8de, 0x647cd8649b31bed9, 0xc397a4d45877c5e3,
    0x6913daf03c3aba46, 0x18465f7555f5bdd2, 0xc6926e5d2eaced44, 0x0e423e1c87c461e9,
    0xfd29f3d6e7ca7c22, 0x35916fc5e0088dd7, 0xffe26a6ec6fdb0c1, 0x0893745d7cb2ad6b,
    0x9d6ecd7b723e6a11, 0xc6a9cff7df7329ba, 0xc9b55100b70db2e2, 0x24ba74607de58ad8,
    0x742c150d0c188194, 0x667e162901767a9f, 0xbefdfdef4556367e, 0xd913d9ecb9ba8bfc,
    0x97c427a831c36ef1, 0x36c59456a8d8b5a8, 0xb40ecccf2d891234, 0x576f89562ce3ce99,
    0xb920d6aa5e6b9c2a, 0x3ecc5f114a0bfdfb, 0xf4e16d3b8e2c86e2, 0x84d4e9a9b4fcd1ee,
    0xefc9352e61392f44, 0x2138c8d91b0afc81, 0x6a4afbd81c2f84b4, 0x538c994ecc2254dc,
    0x552ad6c6c096190b, 0xb8701a649569605a, 0x26ee523f0f117f11, 0xb5f4f5cbfc2dbc34,
    0xeebc34cc5de8605e, 0xdd9b8e67ef3392b8, 0x17c99b5861bc57e1, 0xc68351103ed84871,
    0xdddd1c2da118af46, 0x2c21d7f359987ad9, 0xc0549efa864ffc06, 0x56ae79e536228922,
    0xad38dc9367aae855, 0x3826829be7caa40d, 0x51b133990ed7a948, 0x0569f0b265a7887f,
    0x974c8836d1f9b392, 0x214a827b21cf98dc, 0x9f405547dc3a74e1, 0x42eb67df9dfe5fd4,
    0x5ea4677b7aacbaa2, 0xf65523882b55ba41, 0x086e59862a218347, 0x39e6e389d49ee540,
    0xfb49e956ffca0f1c, 0x8a59c52bfa94c5c1, 0xd3cfc50fae5adb86, 0xc5476243853b8621,
    0x94792c8761107b4c, 0x2a1a2c8012bf4390, 0x2688893c78e4c4a8, 0x7bdbe5c23ac4eaf4,
    0x268a67f7bf920d2b, 0xa365b1933d0b7cbd, 0xdc51a463dd27dde1, 0x6919949a9529a828,
    0xce68b4ed09209f44, 0xca984e638270237c, 0x7e32b90f8ef5a7e7, 0x561408f1212a9db5,
    0x4d7e6f5119a5abf9, 0xb5d6df8261dd9602, 0x36169f3ac4a1a283, 0x6ded727a8d39a9b8,
    0x825c326b5b2746ed, 0x34007700d255f4fc, 0x4d59018071e0e13f, 0x89b295f364a8f1ae,
    0xa74b38fc4ceab2bb, 0x47270babc3a734ba,
};
constexpr DD kHalfPi = {0xc90fdaa22168c235p-63L, -0xece675d1fc8f8cbbp-129L};
// 1/(2k+1)! and 1/(2k)!, k = 0..18.
constexpr DD kSinCoefficients[19] = {
    {0x8000000000000000p-63L, 0.0L},
    {-0xaaaaaaaaaaaaaaabp-66L, 0xaaaaaaaaaaaaaaabp-131L},
    {0x8888888888888889p-70L, -0xeeeeeeeeeeeeeeefp-135L},
    {-0xd00d00d00d00d00dp-76L, -0xd00d00d00d00d00dp-148L},
    {0xb8ef1d2ab6399c7dp-82L, 0xac1c88e500171de4p-147L},
    {-0xd7322b3faa271c7fp-89L, -0xe8fc9706fb8e3c40p-155L},
    {0xb092309d43684be5p-96L, 0xe0cc748ebda134edp-163L},
    {-0xd73f9f399dc0f88fp-104L, 0xf3529e22e6a02dc3p-170L},
    {0xca963b81856a5359p-112L, 0xc0a32eee35ffd4efp-178L},
    {-0x97a4da340a0ab926p-120L, -0xa1ec3b7b9674b57fp-185L},
    {0xb8dc77b6e7ab8c5fp-129L, 0xf146fcee6e452185p-194L},
    {-0xbb0da098b1c0ceccp-138L, 0x8f1f645013b0cf65p-204L},
    {0x9f9e66e8b2fd46a7p-147L, 0x894832eede217128p-213L},
    {-0xe8d58e16e6751905p-157L, -0x9a18f15d427734a0p-222L},
    {0x92cfcc5a1ac56bd6p-166L, -0xe78c44c876b714cdp-234L},
    {-0xa1a6973c1fade217p-176L, -0xf7237d35fe1c89dbp-244L},
    {0x9cc092a6e86a8daap-186L, -0xfa6400ad17bb055ep-252L},
    {-0x86e2ce38b6c8f942p-196L, 0xc380a581f9dc4c50p-261L},
    {0xcf6468e4a742d7a6p-207L, 0xf162b87b13a5e7f9p-273L},
};
constexpr DD kCosCoefficients[19] = {
    {0x8000000000000000p-63L, 0.0L},
    {-0x8000000000000000p-64L, 0.0L},
    {0xaaaaaaaaaaaaaaabp-68L, -0xaaaaaaaaaaaaaaabp-133L},
    {-0xb60b60b60b60b60bp-73L, -0xc16c16c16c16c16cp-138L},
    {0xd00d00d00d00d00dp-79L, 0xd00d00d00d00d00dp-151L},
    {-0x93f27dbbc4fae397p-85L, -0xf016d3ea6678e4b6p-150L},
    {0x8f76c77fc6c4bdaap-92L, 0x9b530f59fd097d80p-158L},
    {-0xc9cba54603e4e906p-100L, 0xa41d7440b8362ae6p-166L},
    {0xd73f9f399dc0f88fp-108L, -0xf3529e22e6a02dc3p-174L},
    {-0xb413c31dcbecbbdep-116L, 0xffb7795d3d55687ap-181L},
    {0xf2a15d201011283dp-125L, 0x9cad2bf8f0babbfep-190L},
    {-0x8671cb6dbfc294a3p-133L, 0xf36f480cc7138a88p-198L},
    {0xf96780cb97abbe65p-143L, 0x9680cf953b1440cep-209L},
    {-0xc4742fe35272cd1cp-152L, -0xf2050ba6b0149467p-217L},
    {0x850c5131a842e9bap-161L, -0xe8eb8f2ad5caf56dp-228L},
    {-0x9c9962823eb07306p-171L, -0xaded4c2989c574b2p-236L},
    {0xa1a6973c1fade217p-181L, 0xf7237d35fe1c89dbp-249L},
    {-0x9388118e07ebd0a0p-191L, 0xeba96a0c5291e6efp-257L},
    {0xefcc194861654958p-202L, 0xd71a254e4eb7d438p-268L},
};

// Up to this size an argument is its own remainder. reduce() needs the larger ones: its bound of
// 384 for the shift holds only from a binary exponent of 0 upwards.
constexpr long double kQuarterPi = 0.785398163397448309615660845819875721L;
// Below this the series' second term is under half an ulp: sin x = tan x = x, cos x = 1.
constexpr long double kTiny = 0x1p-33L;

// x * 2/pi for |x| >= pi/4: the quadrant (mod 4) and the remainder in [-pi/4, pi/4] as DD.
// The product is formed exactly on 64-bit words from the bits of 2/pi that matter for the
// exponent of x, so the remainder keeps its precision however large x is.
DD reduce(long double x, int& quadrant) {
    int exponent;
    const long double fraction = std::frexp(x, &exponent); // x = fraction * 2^exponent
    // The 64-bit significand fits the integer exactly. For x = 2 the fraction is 0.5 and the
    // exponent 2, so m = 2^63 and e = -62.
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    const int e = exponent - 64; // x = m * 2^e

    // Words whose lowest bit weighs 4 or more add only whole turns; skip them.
    int first = 0;
    while (e - 64 * (first + 1) >= 2) ++first;
    // Five words leave at least 255 bits below the binary point, and the words cut off after them
    // change the fraction by less than 2^-191. An x close to a multiple of pi/2, whose fraction
    // begins with many zeros, thus still keeps its digits.
    constexpr int kWords = 5;
    // S = m * (words first .. first+4 as one 320-bit number); x * 2/pi = S * 2^-shift.
    std::uint64_t s[kWords + 1] = {};
    // The largest finite x has e = 16320 and first = 254, so the highest index read is 258, inside
    // the table's 0 to 261.
    for (int j = 0; j < kWords; ++j) {
        const unsigned __int128 product =
            static_cast<unsigned __int128>(m) * kTwoOverPi[first + j];
        const int at = kWords - 1 - j; // word position of the product's low half
        // The low half goes to s[at], the high half and the carry to the next word, and the loop
        // below passes on what is still carried.
        unsigned __int128 sum = static_cast<unsigned __int128>(s[at]) + static_cast<std::uint64_t>(product);
        s[at] = static_cast<std::uint64_t>(sum);
        sum = (sum >> 64) + s[at + 1] + static_cast<std::uint64_t>(product >> 64);
        s[at + 1] = static_cast<std::uint64_t>(sum);
        for (int k = at + 2; (sum >> 64) != 0 && k <= kWords; ++k) {
            sum = (sum >> 64) + s[k];
            s[k] = static_cast<std::uint64_t>(sum);
        }
    }
    const int shift = 64 * (first + kWords) - e; // 254 < shift <= 384
    const auto bit = [&s](int i) -> unsigned {
        return i < 0 || i >= 64 * (kWords + 1) ? 0u : unsigned(s[i / 64] >> (i % 64) & 1u);
    };
    // These two bits are the number of quarter turns mod 4. For x = 2, x * 2/pi is about 1.273:
    // quadrant 1, remainder 0.273 * pi/2 = 0.429.
    quadrant = static_cast<int>(bit(shift) | bit(shift + 1) << 1);

    // The fraction below the binary point; from one half on, the next quadrant less the rest.
    bool negative = false;
    // For x = 3, x * 2/pi is about 1.910. The fraction is above one half, so quadrant 1 becomes 2
    // and the remainder is -0.090 * pi/2 = -0.142, which is 3 - pi. The mask takes quadrant 3
    // round to 0.
    if (bit(shift - 1)) {
        negative = true;
        quadrant = (quadrant + 1) & 3;
        // Two's complement of the bits below `shift`.
        unsigned carry = 1;
        // Inverting and adding one turns the fraction f into 1 - f in place. The bits from `shift`
        // up, already read for the quadrant, stay as they are.
        for (int i = 0; i < shift; ++i) {
            const unsigned b = (bit(i) ^ 1u) + carry;
            carry = b >> 1;
            const std::uint64_t mask = std::uint64_t(1) << (i % 64);
            s[i / 64] = (b & 1u) ? (s[i / 64] | mask) : (s[i / 64] & ~mask);
        }
    }
    // Starting at the leading one, not at the binary point, gives the pair 128 significant bits
    // even for a tiny fraction.
    int top = shift - 1;
    while (top >= 0 && !bit(top)) --top;
    if (top < 0) return {0, 0};
    // 128 bits from the leading one, as two exact Extended parts.
    std::uint64_t high = 0, low = 0;
    for (int i = 0; i < 64; ++i) {
        high = high << 1 | bit(top - i);
        low = low << 1 | bit(top - 64 - i);
    }
    // The last bit of `high` is bit top - 63 of S and that of `low` is bit top - 127, hence the
    // two exponents.
    const DD f = twoSum(std::ldexp(static_cast<long double>(high), top - 63 - shift),
                        std::ldexp(static_cast<long double>(low), top - 127 - shift));
    const DD r = mul(f, kHalfPi);
    return negative ? neg(r) : r;
}

// Horner's rule from the highest power down; the signs are in the tables. For |r| up to pi/4 the
// first term left out is below 2^-150, far under the precision of a pair.
DD series(const DD (&coefficients)[19], DD r2) {
    DD sum = coefficients[18];
    for (int k = 17; k >= 0; --k) sum = add(mul(sum, r2), coefficients[k]);
    return sum;
}

// The table gives sin r / r, hence the last multiplication by r, which also brings in its sign.
DD sinKernel(DD r) { return mul(r, series(kSinCoefficients, mul(r, r))); }
DD cosKernel(DD r) { return series(kCosCoefficients, mul(r, r)); }

// The remainder and quadrant of |x|; the caller restores the sign.
DD reduced(long double magnitude, int& quadrant) {
    quadrant = 0;
    if (magnitude <= kQuarterPi) return {magnitude, 0};
    return reduce(magnitude, quadrant);
}

} // namespace

Extended xSin(Extended x) {
    if (!std::isfinite(x)) return x - x; // NaN
    const long double m = std::fabs(x);
    // Returning x itself also keeps the sign of a negative zero.
    if (m < kTiny) return x;
    int q;
    const DD r = reduced(m, q);
    // Odd quadrants turn sine into cosine, quadrants 2 and 3 change the sign, and a negative x
    // changes it once more. For x = 3, q = 2 and r = -0.142: the kernel gives -0.141, the result
    // is 0.141.
    const DD v = (q & 1) ? cosKernel(r) : sinKernel(r);
    const long double result = v.hi + v.lo;
    return ((q & 2) != 0) != (x < 0) ? -result : result;
}

Extended xCos(Extended x) {
    if (!std::isfinite(x)) return x - x;
    const long double m = std::fabs(x);
    if (m < kTiny) return 1;
    int q;
    const DD r = reduced(m, q);
    // For q = 0 to 3 the cosine is cos r, -sin r, -cos r and sin r. It is even, so the sign of x
    // plays no part. For x = 2, q = 1 and r = 0.429 give -0.416.
    const DD v = (q & 1) ? sinKernel(r) : cosKernel(r);
    const long double result = v.hi + v.lo;
    return (q == 1 || q == 2) ? -result : result;
}

Extended xTan(Extended x) {
    if (!std::isfinite(x)) return x - x;
    const long double m = std::fabs(x);
    if (m < kTiny) return x;
    int q;
    const DD r = reduced(m, q);
    const DD s = sinKernel(r);
    const DD c = cosKernel(r);
    // Tangent repeats every half turn, so only the parity of q counts. For x = 2 the odd quadrant
    // gives -0.909 / 0.416 = -2.185. Dividing the pairs first leaves the rounding to one Extended
    // until last.
    const DD v = (q & 1) ? neg(div(c, s)) : div(s, c);
    const long double result = v.hi + v.lo;
    return x < 0 ? -result : result;
}

} // namespace quantix
