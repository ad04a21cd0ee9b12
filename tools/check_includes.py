#!/usr/bin/env python3
"""Lists the C++ files of src, tests, bench and fuzz that use a standard name without
including its header, and the includes of src that point up or sideways between its folders.

A file must include, itself, the header of every std:: name it uses (std::string ->
<string>, std::move -> <utility>, ...), and of the few standard macros below (assert ->
<cassert>, ...). A .cpp may rely on what its own header (the .hpp of the same name beside it,
which it includes) includes. Comments and string literals are not read. A std:: name the map
below does not know is an error too, so that a new name gets its header written down here.

The folders of src include only from themselves and from the folders LAYERS below allows
them (the house plan's arrows, which point down only). An include of another folder, or a
folder of src the list does not know, is a finding: file:line: folder/ may not include
other/ (allowed: ...).

  python3 tools/check_includes.py                 every tracked C++ file of src tests bench fuzz
  python3 tools/check_includes.py FILE...         these files
  python3 tools/check_includes.py --root DIR ...  the tree at DIR instead of this one

Exit status 0 when every file includes what it uses and every include of src follows the
arrows, 1 otherwise (one line per finding).
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Which folder of src may include which (besides itself). main.cpp, outside the folders,
# puts the program together and may include any of them.
LAYERS = {
    "platform": (),
    "data": ("platform",),
    "toolkit": ("platform", "data"),
    "calc": ("data",),
    "study": ("calc", "data", "platform"),
    "report": ("study", "calc", "data", "platform"),
    "screens": ("toolkit", "study", "calc", "data", "platform"),
    "shell": ("screens", "report", "toolkit", "study", "calc", "data", "platform"),
    "web": ("report", "study", "calc", "data", "platform"),
}
FOLDERS = ("src", "tests", "bench", "fuzz")
SUFFIXES = (".cpp", ".hpp", ".h", ".cc")

# Headers the standard guarantees to declare the same name (the C++ header, its C form).
C_FORMS = {h: "<" + h[2:-1] + ".h>" for h in (
    "<cassert>", "<cctype>", "<cerrno>", "<cfloat>", "<climits>", "<clocale>", "<cmath>",
    "<csignal>", "<cstdarg>", "<cstddef>", "<cstdint>", "<cstdio>", "<cstdlib>", "<cstring>",
    "<ctime>", "<cwchar>", "<cwctype>", "<cinttypes>", "<cfenv>")}

# Where the standard declares a name in several headers, each of them counts.
SIZE_T = ("<cstddef>", "<cstdio>", "<cstdlib>", "<cstring>", "<ctime>", "<cwchar>")
RANGE_ACCESS = ("<iterator>", "<array>", "<deque>", "<forward_list>", "<list>", "<map>",
                "<regex>", "<set>", "<span>", "<string>", "<string_view>", "<unordered_map>",
                "<unordered_set>", "<vector>")
IOS = ("<ios>", "<iostream>", "<istream>", "<ostream>", "<sstream>", "<fstream>", "<iomanip>")
GETLINE = ("<string>", "<istream>", "<iostream>", "<sstream>", "<fstream>")

HEADERS = {
    "<algorithm>": """adjacent_find all_of any_of binary_search clamp copy copy_backward copy_if
        copy_n count count_if equal equal_range fill fill_n find find_end find_first_of find_if
        find_if_not for_each for_each_n generate generate_n includes inplace_merge is_heap
        is_partitioned is_permutation is_sorted is_sorted_until iter_swap lexicographical_compare
        lower_bound make_heap max max_element merge min min_element minmax minmax_element
        mismatch next_permutation none_of nth_element partial_sort partial_sort_copy partition
        partition_copy partition_point pop_heap prev_permutation push_heap remove_copy
        remove_copy_if remove_if replace replace_copy replace_copy_if replace_if reverse
        reverse_copy rotate rotate_copy sample search search_n set_difference set_intersection
        set_symmetric_difference set_union shift_left shift_right shuffle sort sort_heap
        stable_partition stable_sort swap_ranges transform unique unique_copy upper_bound""",
    "<any>": "any any_cast bad_any_cast make_any",
    "<array>": "array to_array",
    "<atomic>": """atomic atomic_bool atomic_flag atomic_int atomic_ref atomic_size_t
        atomic_thread_fence memory_order memory_order_acquire memory_order_relaxed
        memory_order_release memory_order_seq_cst memory_order_acq_rel""",
    "<barrier>": "barrier",
    "<bit>": """bit_cast bit_ceil bit_floor bit_width countl_one countl_zero countr_one
        countr_zero endian has_single_bit popcount rotl rotr""",
    "<bitset>": "bitset",
    "<cassert>": "",
    "<cctype>": "isalnum isalpha isblank iscntrl isdigit isgraph islower isprint ispunct isspace isupper isxdigit tolower toupper",
    "<cerrno>": "",
    "<cfenv>": "feclearexcept fegetround fesetround fetestexcept fenv_t",
    "<charconv>": "chars_format from_chars from_chars_result to_chars to_chars_result",
    "<chrono>": "chrono chrono_literals",
    "<clocale>": "lconv localeconv setlocale",
    "<cmath>": """acos acosf asin asinf atan atan2 atan2f atanf cbrt ceil ceilf copysign cos cosf
        cosh exp exp2 expf expm1 fabs fabsf floor floorf fma fmax fmaxf fmin fminf fmod fmodf
        fpclassify frexp hypot isfinite isgreater isinf isless isnan isnormal ldexp lgamma
        llrint llround log log10 log1p log2 logf lrint lround modf nan nanf nearbyint nextafter
        nextafterf nexttoward pow powf remainder rint round roundf signbit sin sinf sinh sqrt
        sqrtf tan tanf tanh trunc truncf""",
    "<compare>": "partial_ordering strong_ordering weak_ordering compare_three_way",
    "<concepts>": """convertible_to derived_from floating_point integral same_as
        signed_integral unsigned_integral invocable""",
    "<condition_variable>": "condition_variable condition_variable_any cv_status",
    "<csignal>": "raise sig_atomic_t signal",
    "<cstdarg>": "va_list",
    "<cstddef>": "byte max_align_t nullptr_t ptrdiff_t to_integer",
    "<cstdint>": """int16_t int32_t int64_t int8_t intmax_t intptr_t uint16_t uint32_t uint64_t
        uint8_t uintmax_t uintptr_t int_least8_t uint_least8_t int_fast32_t uint_fast32_t""",
    "<cstdio>": """FILE clearerr fclose feof ferror fflush fgetc fgets fileno fopen fprintf fputc
        fputs fread freopen fscanf fseek ftell fwrite getc getchar perror printf putc putchar
        puts rename rewind setvbuf snprintf sprintf sscanf tmpfile vfprintf vsnprintf""",
    "<cstdlib>": """_Exit abort atexit atof atoi atol atoll bsearch calloc div exit free getenv
        labs llabs malloc mblen mbstowcs qsort quick_exit rand realloc srand strtod strtof
        strtol strtold strtoll strtoul strtoull system wcstombs""",
    "<cstring>": """memchr memcmp memcpy memmove memset strcat strchr strcmp strcpy strcspn
        strerror strlen strncat strncmp strncpy strpbrk strrchr strspn strstr strtok""",
    "<ctime>": "asctime clock clock_t difftime gmtime localtime mktime strftime time time_t timespec tm",
    "<cwchar>": "mbrtowc mbstate_t wcrtomb wcslen wcscmp wint_t wmemcpy",
    "<cwctype>": "iswalnum iswalpha iswdigit iswprint iswspace towlower towupper",
    "<deque>": "deque",
    "<exception>": """current_exception exception exception_ptr make_exception_ptr nested_exception
        rethrow_exception rethrow_if_nested set_terminate terminate terminate_handler
        throw_with_nested uncaught_exceptions""",
    "<expected>": "expected unexpected",
    "<filesystem>": "filesystem",
    "<format>": "format format_to vformat",
    "<forward_list>": "forward_list",
    "<fstream>": "basic_ifstream basic_ofstream filebuf fstream ifstream ofstream",
    "<functional>": """bind bind_front cref equal_to function greater greater_equal hash invoke
        less less_equal mem_fn minus multiplies not_equal_to not_fn placeholders plus ref
        reference_wrapper""",
    "<future>": "async future future_status launch packaged_task promise shared_future",
    "<initializer_list>": "initializer_list",
    "<iomanip>": "get_time put_time quoted resetiosflags setbase setfill setiosflags setprecision setw",
    "<iostream>": "cerr cin clog cout wcerr wcout",
    "<istream>": "basic_istream istream iostream ws",
    "<iterator>": """advance back_insert_iterator back_inserter bidirectional_iterator_tag
        contiguous_iterator_tag distance forward_iterator_tag front_inserter inserter
        input_iterator_tag istream_iterator istreambuf_iterator iterator_traits make_move_iterator
        move_iterator next ostream_iterator ostreambuf_iterator output_iterator_tag prev
        random_access_iterator_tag reverse_iterator""",
    "<latch>": "latch",
    "<limits>": "numeric_limits",
    "<list>": "list",
    "<locale>": "locale use_facet has_facet",
    "<map>": "map multimap",
    "<memory>": """addressof align allocator allocator_traits assume_aligned construct_at
        default_delete destroy_at dynamic_pointer_cast enable_shared_from_this make_shared
        make_unique make_unique_for_overwrite owner_less pointer_traits shared_ptr
        static_pointer_cast to_address uninitialized_copy unique_ptr weak_ptr""",
    "<mutex>": """call_once lock lock_guard mutex once_flag recursive_mutex scoped_lock
        timed_mutex try_lock try_to_lock unique_lock defer_lock adopt_lock""",
    "<new>": "bad_alloc bad_array_new_length hardware_destructive_interference_size launder nothrow nothrow_t",
    "<numbers>": "numbers",
    "<numeric>": """accumulate adjacent_difference exclusive_scan gcd inclusive_scan inner_product
        iota lcm midpoint partial_sum reduce transform_exclusive_scan transform_inclusive_scan
        transform_reduce""",
    "<optional>": "bad_optional_access make_optional nullopt nullopt_t optional",
    "<ostream>": "basic_ostream endl ends flush ostream",
    "<queue>": "priority_queue queue",
    "<random>": """bernoulli_distribution default_random_engine discrete_distribution
        linear_congruential_engine minstd_rand minstd_rand0 mt19937 mt19937_64
        normal_distribution random_device seed_seq uniform_int_distribution
        uniform_real_distribution""",
    "<ranges>": "ranges views",
    "<ratio>": "ratio milli micro nano",
    "<regex>": """cmatch match_results regex regex_constants regex_error regex_iterator
        regex_match regex_replace regex_search regex_token_iterator smatch sregex_iterator
        sregex_token_iterator ssub_match sub_match wregex""",
    "<semaphore>": "binary_semaphore counting_semaphore",
    "<set>": "multiset set",
    "<shared_mutex>": "shared_lock shared_mutex",
    "<source_location>": "source_location",
    "<span>": "dynamic_extent span",
    "<sstream>": "istringstream ostringstream stringbuf stringstream basic_ostringstream basic_istringstream",
    "<stack>": "stack",
    "<stdexcept>": """domain_error invalid_argument length_error logic_error out_of_range
        overflow_error range_error runtime_error underflow_error""",
    "<stop_token>": "stop_callback stop_source stop_token",
    "<streambuf>": "basic_streambuf streambuf",
    "<string>": """basic_string char_traits stod stof stoi stol stold stoll stoul stoull string
        string_literals to_string to_wstring u16string u32string u8string wstring""",
    "<string_view>": "basic_string_view string_view string_view_literals u8string_view wstring_view",
    "<system_error>": "errc error_category error_code error_condition generic_category make_error_code system_category system_error",
    "<thread>": "jthread this_thread thread",
    "<tuple>": "apply forward_as_tuple ignore make_from_tuple make_tuple tie tuple tuple_cat tuple_element tuple_element_t tuple_size tuple_size_v",
    "<type_traits>": """add_const_t add_pointer_t common_type common_type_t conditional conditional_t
        conjunction decay decay_t disjunction enable_if enable_if_t false_type has_unique_object_representations_v
        integral_constant invoke_result invoke_result_t is_arithmetic_v is_base_of_v
        is_constant_evaluated is_convertible_v is_default_constructible_v is_enum_v
        is_floating_point_v is_integral is_integral_v is_invocable_v is_nothrow_move_constructible_v
        is_pointer_v is_same is_same_v is_signed_v is_standard_layout_v is_trivially_copyable
        is_trivially_copyable_v is_unsigned_v make_signed_t make_unsigned_t negation
        remove_const_t remove_cv_t remove_cvref remove_cvref_t remove_pointer_t remove_reference_t
        true_type type_identity type_identity_t underlying_type underlying_type_t void_t
        is_aggregate_v is_empty_v is_class_v is_array_v extent_v rank_v""",
    "<typeinfo>": "bad_cast type_info",
    "<unordered_map>": "unordered_map unordered_multimap",
    "<unordered_set>": "unordered_multiset unordered_set",
    "<utility>": """as_const cmp_equal cmp_greater cmp_less declval exchange forward in_place
        in_place_index in_place_t in_place_type index_sequence index_sequence_for
        integer_sequence make_index_sequence make_integer_sequence make_pair move
        move_if_noexcept pair piecewise_construct to_underlying unreachable""",
    "<valarray>": "valarray",
    "<variant>": """bad_variant_access get_if holds_alternative monostate variant variant_alternative_t
        variant_npos variant_size_v visit""",
    "<vector>": "vector",
}

# Names with more than one home, and the names of the iostreams' base.
SHARED = {
    "size_t": SIZE_T,
    "abs": ("<cmath>", "<cstdlib>"),
    "getline": GETLINE,
    "swap": ("<utility>", "<algorithm>", "<string>", "<string_view>", "<vector>", "<array>",
             "<map>", "<set>", "<optional>", "<variant>", "<memory>", "<functional>", "<tuple>",
             "<deque>", "<list>", "<unordered_map>", "<unordered_set>"),
    # std::get of a pair, a tuple, an array or a variant.
    "get": ("<utility>", "<tuple>", "<array>", "<variant>"),
    # std::remove of the algorithms or of a file.
    "remove": ("<algorithm>", "<cstdio>"),
    "begin": RANGE_ACCESS, "end": RANGE_ACCESS, "cbegin": RANGE_ACCESS, "cend": RANGE_ACCESS,
    "rbegin": RANGE_ACCESS, "rend": RANGE_ACCESS, "size": RANGE_ACCESS, "ssize": RANGE_ACCESS,
    "data": RANGE_ACCESS, "empty": RANGE_ACCESS,
    "ios": IOS, "ios_base": IOS, "streamsize": IOS, "streamoff": IOS, "fpos": IOS,
    "boolalpha": IOS, "noboolalpha": IOS, "dec": IOS, "hex": IOS, "oct": IOS, "fixed": IOS,
    "scientific": IOS, "defaultfloat": IOS, "hexfloat": IOS, "left": IOS, "right": IOS,
    "internal": IOS, "showpoint": IOS, "showpos": IOS, "noshowpos": IOS, "skipws": IOS,
    "noskipws": IOS, "uppercase": IOS, "basic_ios": IOS,
    # The character classes also have their locale forms.
    **{n: ("<cctype>", "<locale>") for n in HEADERS["<cctype>"].split()},
}

# Standard macros (outside std::) that a file uses only with their header.
MACROS = {
    "<cassert>": "assert",
    "<cerrno>": "errno",
    "<cfloat>": "DBL_DIG DBL_EPSILON DBL_MANT_DIG DBL_MAX DBL_MIN FLT_DIG FLT_EPSILON FLT_MANT_DIG FLT_MAX FLT_MIN",
    "<climits>": "CHAR_BIT INT_MAX INT_MIN LLONG_MAX LONG_MAX LONG_MIN UINT_MAX ULONG_MAX",
    "<cmath>": "HUGE_VAL HUGE_VALF INFINITY NAN FP_NAN FP_INFINITE",
    "<cstdint>": "INT32_MAX INT64_MAX SIZE_MAX UINT32_MAX UINT64_MAX UINT8_MAX",
    "<cstdio>": "BUFSIZ EOF SEEK_CUR SEEK_END SEEK_SET",
    "<cstdlib>": "EXIT_FAILURE EXIT_SUCCESS",
    "<csignal>": "SIGABRT SIGFPE SIGILL SIGINT SIGSEGV SIGTERM SIG_DFL SIG_ERR SIG_IGN",
    "<cstddef>": "offsetof",
}
# POSIX headers that declare the same macros (a file using kill() and SIGTERM includes
# <signal.h>; <unistd.h> and <fcntl.h> bring SEEK_SET).
MACRO_ALSO = {
    "<csignal>": ("<signal.h>",),
    "<cstdio>": ("<unistd.h>", "<fcntl.h>"),
    "<cstdint>": ("<stdint.h>",),
    "<cerrno>": ("<errno.h>",),
}


def build_maps():
    names = {}
    for header, text in HEADERS.items():
        for name in text.split():
            names.setdefault(name, set()).add(header)
    for name, homes in SHARED.items():
        names[name] = set(homes)
    macros = {}
    for header, text in MACROS.items():
        for name in text.split():
            macros[name] = {header, *MACRO_ALSO.get(header, ())}
    # The C forms of the C headers count as well.
    for table in (names, macros):
        for name, homes in table.items():
            homes.update(C_FORMS[h] for h in list(homes) if h in C_FORMS)
    return names, macros


STD_NAMES, MACRO_NAMES = build_maps()

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"][^>"]+[>"])', re.M)
STD_USE = re.compile(r"(?<![\w:])(?:::)?std::(\w+)(?:::(\w+))?")
MACRO_USE = re.compile(r"(?<![\w.>:])(" + "|".join(sorted(MACRO_NAMES)) + r")\b")
TOKENS = re.compile(r"""
    //[^\n]*                                   # a line comment
  | /\*.*?\*/                                 # a block comment
  | (?:u8|u|U|L)?R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"   # a raw string
  | (?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"           # a string
  | (?<![\w'])'(?:\\.|[^'\\\n])+'              # a character (not a digit separator)
""", re.S | re.X)


def blank(text):
    """The text with comments and literals blanked, the line breaks kept."""
    return TOKENS.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def includes_of(text):
    return {m.group(1) for m in INCLUDE.finditer(text)}


def own_header(path, text):
    """The header of the same name beside a .cpp, when the .cpp includes it."""
    stem, ext = os.path.splitext(path)
    if ext not in (".cpp", ".cc"):
        return None
    for hext in (".hpp", ".h"):
        header = stem + hext
        if os.path.exists(os.path.join(ROOT, header)):
            rel = [header[len(f) + 1:] for f in ("src", "tests", "bench", "fuzz")
                   if header.startswith(f + "/")]
            wanted = {'"' + os.path.basename(header) + '"'} | {'"' + r + '"' for r in rel}
            if includes_of(text) & wanted:
                return header
    return None


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8", errors="surrogateescape") as f:
        return f.read()


def check(path):
    text = read(path)
    code = blank(text)
    have = includes_of(text)
    header = own_header(path, text)
    if header:
        have |= includes_of(read(header))
    problems = []
    seen = set()

    def need(homes, what, line):
        if not (homes & have) and what not in seen:
            seen.add(what)
            choice = sorted(homes)[0] if len(homes) == 1 else " or ".join(sorted(homes))
            problems.append(f"{path}:{line}: {what} -> {choice}")

    for number, line in enumerate(code.split("\n"), 1):
        if line.lstrip().startswith("#") and "include" in line:
            continue
        for m in STD_USE.finditer(line):
            name, member = m.group(1), m.group(2)
            if name in ("ranges", "views") and member:
                # The range algorithms live with the others, the views in <ranges>.
                algorithm = "<algorithm>" in STD_NAMES.get(member, ())
                need({"<algorithm>" if algorithm else "<ranges>"}, f"std::{name}::{member}", number)
                continue
            homes = STD_NAMES.get(name)
            if homes is None:
                if name not in seen:
                    seen.add(name)
                    problems.append(f"{path}:{number}: std::{name} is not in the map of "
                                    "tools/check_includes.py (add it with its header)")
                continue
            need(homes, "std::" + name, number)
        for m in MACRO_USE.finditer(line):
            need(MACRO_NAMES[m.group(1)], m.group(1), number)
    return problems


QUOTED = re.compile(r'\s*#\s*include\s*"([^"]+)"')


def layer_check(path):
    """The includes of a file of src/FOLDER/ that leave FOLDER for one LAYERS does not allow."""
    parts = path.split("/")
    if len(parts) < 3 or parts[0] != "src":
        return []
    folder = parts[1]
    if folder not in LAYERS:
        return [f"{path}:1: the folder {folder}/ is not in LAYERS of tools/check_includes.py "
                "(add it with the folders it may include)"]
    allowed = LAYERS[folder]
    problems = []
    text = read(path)
    for number, (line, code) in enumerate(zip(text.split("\n"), blank(text).split("\n")), 1):
        m = QUOTED.match(line)
        if not m or not re.match(r"\s*#\s*include\b", code):
            continue  # no include, or one inside a comment
        target = m.group(1).split("/")
        if len(target) < 2 or target[0] == folder or target[0] in allowed:
            continue
        problems.append(f"{path}:{number}: {folder}/ may not include {target[0]}/ "
                        f"(\"{m.group(1)}\"; allowed: {', '.join(allowed) or 'none'})")
    return problems


def tracked_files():
    """The C++ files git knows or would add (new files too); outside a clone, every one."""
    try:
        out = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard",
                              "--", *FOLDERS], cwd=ROOT, capture_output=True, text=True,
                             check=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError):
        out = [os.path.relpath(os.path.join(d, f), ROOT)
               for folder in FOLDERS for d, _, names in os.walk(os.path.join(ROOT, folder))
               for f in names]
    return sorted({p for p in out
                   if p.endswith(SUFFIXES) and "/node_modules/" not in p
                   and os.path.exists(os.path.join(ROOT, p))})


def main(argv):
    global ROOT
    if argv[:1] == ["--root"] and len(argv) >= 2:
        ROOT = os.path.abspath(argv[1])
        argv = argv[2:]
    files = [os.path.relpath(os.path.abspath(p), ROOT) for p in argv] or tracked_files()
    problems = [p for f in files for p in check(f) + layer_check(f)]
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} findings in "
              f"{len({p.split(':')[0] for p in problems})} of {len(files)} files", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
