# The oldest Windows that has each system function the Windows programs
# import, and each file information class that the Windows host asks
# GetFileInformationByHandleEx for (check_oldest_windows.cmake reads them).
# By Windows' own version numbers (their names at the end).
#
# The run-time library's and the host's calls that every Windows from XP
# on has.
set(windows_5.1_functions
  # KERNEL32.dll
  AddVectoredExceptionHandler CloseHandle CreateEventA CreateFileA CreateSemaphoreA
  DeleteCriticalSection DuplicateHandle EnterCriticalSection ExitProcess
  FillConsoleOutputAttribute FillConsoleOutputCharacterA FindClose FindFirstFileA
  FlushConsoleInputBuffer FormatMessageA FreeLibrary GetConsoleMode GetConsoleScreenBufferInfo
  GetCurrentProcess GetCurrentProcessId GetCurrentThread GetCurrentThreadId GetFileAttributesA
  GetFileInformationByHandle GetFileType GetHandleInformation GetLastError GetModuleHandleA
  GetModuleHandleW GetProcAddress GetProcessAffinityMask GetStartupInfoA GetStdHandle
  GetSystemTimeAsFileTime GetThreadContext GetThreadPriority InitializeCriticalSection
  IsDBCSLeadByteEx IsDebuggerPresent LeaveCriticalSection LoadLibraryA MultiByteToWideChar
  OpenProcess OutputDebugStringA PeekConsoleInputA RaiseException ReadFile ReleaseSemaphore
  RemoveVectoredExceptionHandler ResetEvent ResumeThread RtlCaptureContext
  ScrollConsoleScreenBufferA SetConsoleCtrlHandler SetConsoleCursorPosition SetConsoleMode
  SetEndOfFile SetErrorMode SetEvent SetLastError SetProcessAffinityMask SetStdHandle
  SetThreadContext SetThreadPriority SetUnhandledExceptionFilter Sleep SuspendThread TlsAlloc
  TlsGetValue TlsSetValue TryEnterCriticalSection VirtualProtect VirtualQuery
  WaitForMultipleObjects WaitForSingleObject WideCharToMultiByte WriteConsoleA
  WriteConsoleOutputA WriteFile
  # msvcrt.dll
  ___lc_codepage_func ___mb_cur_max_func __getmainargs __initenv __iob_func __mb_cur_max
  __p__acmdln __p__commode __p__fmode __set_app_type __setusermatherr _acmdln _amsg_exit
  _beginthreadex _cexit _commode _endthreadex _errno _fmode _initterm _iob _onexit _setjmp
  _setjmp3 _strdup _ultoa abort atoi calloc exit fprintf fputc fputs free fwrite localeconv
  longjmp malloc memchr memcmp memcpy memmove memset printf realloc setlocale signal strchr
  strcmp strerror strlen strncmp strpbrk vfprintf wcslen)

# The 64-bit unwinding calls, from the first 64-bit Windows on.
set(windows_5.2_functions
  RtlLookupFunctionEntry RtlUnwindEx RtlVirtualUnwind __C_specific_handler)

# Vista's: the file information by class, the 64-bit tick count (the
# threads library's clock).
set(windows_6.0_functions GetFileInformationByHandleEx GetTickCount64)

# The information classes: the volume's 64-bit serial and the file's
# 128-bit id, by which the host knows standard output to be the result file.
set(windows_6.2_file_classes FileIdInfo)

# Each version that a header or the lists above may name, oldest first.
set(windows_versions 4.0 5.0 5.1 5.2 6.0 6.1 6.2 6.3 10.0)
set(windows_4.0_name "Windows NT 4.0")
set(windows_5.0_name "Windows 2000")
set(windows_5.1_name "Windows XP")
set(windows_5.2_name "the 64-bit Windows XP")
set(windows_6.0_name "Windows Vista")
set(windows_6.1_name "Windows 7")
set(windows_6.2_name "Windows 8")
set(windows_6.3_name "Windows 8.1")
set(windows_10.0_name "Windows 10")
