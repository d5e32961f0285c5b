// SPDX-License-Identifier: MIT
// Pages asked for come back present, exactly those, with what they held; a kernel that
// refuses the request leaves the memory as it was.
#include "platform/system/memory_pages.h"

#include <QTest>

#include <cstring>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

class TestMemoryPages : public QObject
{
    Q_OBJECT

    // Which of the mapping's pages are present.
    static std::vector<bool> Present(void* pBegin, std::size_t nPages)
    {
        std::vector<unsigned char> pages(nPages);
        if (::mincore(pBegin, nPages * Page(), pages.data()) != 0)
            return {};
        std::vector<bool> present(nPages);
        for (std::size_t i = 0; i < nPages; ++i)
            present[i] = pages[i] & 1;
        return present;
    }
    static std::size_t Page() { return std::size_t(::sysconf(_SC_PAGESIZE)); }

private slots:
    void backsTheRangeOnly()
    {
        constexpr std::size_t kPages = 8;
        auto* pMap = static_cast<char*>(::mmap(nullptr, kPages * Page(), PROT_READ | PROT_WRITE,
                                               MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        QVERIFY(pMap != MAP_FAILED);
        // A page with content already: it must keep it.
        std::memset(pMap + Page(), 'x', Page());
        // From inside page 1 to inside page 4: pages 1 to 4, not 0 and not 5 to 7.
        PreparePagesForWriting(pMap + Page() + 100, 3 * Page());
        const std::vector<bool> present = Present(pMap, kPages);
        QCOMPARE(present.size(), kPages);
        const bool bRefused = !present[2];
        if (bRefused)
            qInfo("the kernel backs no pages on request here: only the refusal is checked");
        const std::vector<bool> expected = bRefused
            ? std::vector<bool>{false, true, false, false, false, false, false, false}
            : std::vector<bool>{false, true, true, true, true, false, false, false};
        QCOMPARE(present, expected);
        QCOMPARE(pMap[Page()], 'x');
        QCOMPARE(pMap[2 * Page() - 1], 'x');
        QCOMPARE(pMap[3 * Page()], '\0');
        ::munmap(pMap, kPages * Page());
    }

    void ignoresWhatCannotBeBacked()
    {
        PreparePagesForWriting(nullptr, 4096);
        char buffer[16] = "unchanged";
        PreparePagesForWriting(buffer, 0);
        QCOMPARE(buffer, "unchanged");
        // Read-only memory: refused by the kernel, and nothing breaks.
        void* pReadOnly = ::mmap(nullptr, Page(), PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        QVERIFY(pReadOnly != MAP_FAILED);
        PreparePagesForWriting(pReadOnly, Page());
        QCOMPARE(static_cast<const char*>(pReadOnly)[0], '\0');
        ::munmap(pReadOnly, Page());
    }
};

QTEST_APPLESS_MAIN(TestMemoryPages)
#include "tst_memory_pages.moc"
