/* A Windows program for the tests: it lets Wine's wininet write URL cache entries and lists
 * what wininet reads back. Built without any Windows header or library (the few declarations
 * are written out below), it is linked against import libraries made from the .def files.
 *
 *   UrlCacheProbe.exe add    a cookie of www.example.com, one of tracker.example.net, a cached
 *                            page and a visited address
 *   UrlCacheProbe.exe list   one line per entry: source name, TAB, local file, TAB, type (hex)
 */

typedef unsigned int DWORD;
typedef int BOOL;
typedef void* HANDLE;

typedef struct {
    DWORD low, high;
} FILETIME;

typedef struct {
    DWORD dwStructSize;
    char* lpszSourceUrlName;
    char* lpszLocalFileName;
    DWORD CacheEntryType;
    DWORD dwUseCount, dwHitRate, dwSizeLow, dwSizeHigh;
    FILETIME LastModifiedTime, ExpireTime, LastAccessTime, LastSyncTime;
    void* lpHeaderInfo;
    DWORD dwHeaderInfoSize;
    char* lpszFileExtension;
    DWORD dwExemptDelta;
} CacheEntryInfo;

#define API __declspec(dllimport) __stdcall
API HANDLE GetStdHandle(DWORD);
API BOOL WriteFile(HANDLE, const void*, DWORD, DWORD*, void*);
API void ExitProcess(DWORD);
API char* GetCommandLineA(void);
API HANDLE CreateFileA(const char*, DWORD, DWORD, void*, DWORD, DWORD, HANDLE);
API BOOL CloseHandle(HANDLE);
API HANDLE FindFirstUrlCacheEntryA(const char*, CacheEntryInfo*, DWORD*);
API BOOL FindNextUrlCacheEntryA(HANDLE, CacheEntryInfo*, DWORD*);
API BOOL FindCloseUrlCache(HANDLE);
API BOOL InternetSetCookieA(const char*, const char*, const char*);
API BOOL CreateUrlCacheEntryA(const char*, DWORD, const char*, char*, DWORD);
API BOOL CommitUrlCacheEntryA(const char*, const char*, FILETIME, FILETIME, DWORD, void*, DWORD,
                              const char*, const char*);

#define STD_OUTPUT_HANDLE ((DWORD)-11)
#define GENERIC_WRITE 0x40000000
#define CREATE_ALWAYS 2
#define URLHISTORY_CACHE_ENTRY 0x00200000

static BOOL ok = 1;

static void Out(const char* text) {
    DWORD length = 0, written;
    while (text[length]) length++;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, length, &written, 0);
}

static void OutHex(DWORD value) {
    char digits[9];
    int i = 8;
    digits[8] = 0;
    do {
        digits[--i] = "0123456789abcdef"[value % 16];
        value /= 16;
    } while (value);
    Out(digits + i);
}

static void Check(BOOL done, const char* what) {
    if (done) return;
    Out("failed: ");
    Out(what);
    Out("\n");
    ok = 0;
}

static void Add(void) {
    char file[260];
    FILETIME none = {0, 0};
    /* Cookies without expiry live in memory only; these are written to the cookie folder. */
    Check(InternetSetCookieA("http://www.example.com/", "keep",
                             "1; expires=Sat, 01-Jan-2039 00:00:00 GMT"),
          "cookie of www.example.com");
    Check(InternetSetCookieA("http://tracker.example.net/ads/", "id",
                             "42; expires=Sat, 01-Jan-2039 00:00:00 GMT"),
          "cookie of tracker.example.net");
    if (CreateUrlCacheEntryA("http://www.example.com/page.html", 0, "html", file, 0)) {
        DWORD written;
        HANDLE f = CreateFileA(file, GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0x80, 0);
        WriteFile(f, "<html>page</html>", 17, &written, 0);
        CloseHandle(f);
        Check(CommitUrlCacheEntryA("http://www.example.com/page.html", file, none, none, 1, 0, 0,
                                   "html", 0),
              "cached page");
    } else {
        Check(0, "cache file");
    }
    Check(CommitUrlCacheEntryA("Visited: tester@http://www.example.com/page.html", 0, none, none,
                               URLHISTORY_CACHE_ENTRY, 0, 0, 0, 0),
          "visited address");
}

static char buffer[65536];

static void List(void) {
    CacheEntryInfo* entry = (CacheEntryInfo*)buffer;
    DWORD size = sizeof buffer;
    HANDLE find = FindFirstUrlCacheEntryA(0, entry, &size);
    if (!find) return;
    do {
        Out(entry->lpszSourceUrlName ? entry->lpszSourceUrlName : "");
        Out("\t");
        Out(entry->lpszLocalFileName ? entry->lpszLocalFileName : "");
        Out("\t");
        OutHex(entry->CacheEntryType);
        Out("\n");
        size = sizeof buffer;
    } while (FindNextUrlCacheEntryA(find, entry, &size));
    FindCloseUrlCache(find);
}

void __stdcall Start(void) {
    const char* command = GetCommandLineA();
    const char* p;
    BOOL add = 0;
    for (p = command; *p; p++)
        if (p[0] == ' ' && p[1] == 'a' && p[2] == 'd' && p[3] == 'd') add = 1;
    if (add)
        Add();
    else
        List();
    ExitProcess(ok ? 0 : 1);
}
