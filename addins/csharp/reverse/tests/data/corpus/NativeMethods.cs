using System;
using System.Runtime.InteropServices;
using System.Security;

namespace Tulvo.Interop
{
    [SuppressUnmanagedCodeSecurity]
    internal static unsafe partial class NativeMethods
    {
        private const string LibC = "libc";

        [DllImport(LibC, EntryPoint = "memcpy", CallingConvention = CallingConvention.Cdecl)]
        public static extern void* MemCopy(void* destination, void* source, nuint count);

        [LibraryImport(LibC, StringMarshalling = StringMarshalling.Utf8)]
        internal static partial int setenv(string name, string value, [MarshalAs(UnmanagedType.Bool)] bool overwrite);

        [DllImport(LibC, SetLastError = true)]
        private static extern int getpid();

        public static delegate* unmanaged[Cdecl]<int, int> Callback;

        [StructLayout(LayoutKind.Sequential, Pack = 1)]
        public struct TimeSpec
        {
            public long Seconds;
            public long Nanoseconds;
        }

        [StructLayout(LayoutKind.Sequential)]
        public unsafe struct FixedName
        {
            public fixed byte Bytes[64];
            public int Length;

            public readonly string Text
            {
                get
                {
                    fixed (byte* p = Bytes)
                        return new string((sbyte*)p, 0, Length);
                }
            }
        }

        public static int CurrentProcessId => getpid();

        public static void Copy<T>(ReadOnlySpan<T> source, Span<T> destination) where T : unmanaged
        {
            fixed (T* s = source)
            fixed (T* d = destination)
            {
                MemCopy(d, s, (nuint)(source.Length * sizeof(T)));
            }
        }
    }

    /// <summary>A handle to unmanaged memory, freed when disposed.</summary>
    public sealed class UnmanagedBuffer : IDisposable
    {
        private IntPtr _pointer;
        public int Size { get; }

        public UnmanagedBuffer(int size)
        {
            Size = size;
            _pointer = Marshal.AllocHGlobal(size);
        }

        ~UnmanagedBuffer() => Dispose(false);

        public void Dispose()
        {
            Dispose(true);
            GC.SuppressFinalize(this);
        }

        private void Dispose(bool disposing)
        {
            if (_pointer != IntPtr.Zero)
            {
                Marshal.FreeHGlobal(_pointer);
                _pointer = IntPtr.Zero;
            }
        }

        public unsafe Span<byte> AsSpan() => new((void*)_pointer, Size);
    }
}
