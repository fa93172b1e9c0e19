using System;
using System.Buffers;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Text;

namespace Tulvo.Json
{
    public enum JsonTokenType : byte
    {
        None = 0,
        StartObject,
        EndObject,
        StartArray,
        EndArray,
        PropertyName,
        String,
        Number,
        True,
        False,
        Null,
    }

    [Flags]
    public enum JsonReaderOptions
    {
        None = 0,
        AllowComments = 1 << 0,
        AllowTrailingCommas = 1 << 1,
        Strict = None,
    }

    /// <summary>A forward-only reader over UTF-8 JSON text.</summary>
    public ref struct JsonTokenizer
    {
        private ReadOnlySpan<byte> _buffer;
        private int _position;
        private int _depth;
        private readonly JsonReaderOptions _options;

        public JsonTokenizer(ReadOnlySpan<byte> utf8Json, JsonReaderOptions options = JsonReaderOptions.None)
        {
            _buffer = utf8Json;
            _position = 0;
            _depth = 0;
            _options = options;
            TokenType = JsonTokenType.None;
            ValueSpan = default;
        }

        public JsonTokenType TokenType { get; private set; }
        public ReadOnlySpan<byte> ValueSpan { get; private set; }
        public readonly int CurrentDepth => _depth;
        public readonly long BytesConsumed => _position;

        public bool Read()
        {
            SkipWhiteSpace();
            if (_position >= _buffer.Length)
                return false;
            byte first = _buffer[_position];
            switch (first)
            {
                case (byte)'{': _depth++; return Single(JsonTokenType.StartObject);
                case (byte)'}': _depth--; return Single(JsonTokenType.EndObject);
                case (byte)'[': _depth++; return Single(JsonTokenType.StartArray);
                case (byte)']': _depth--; return Single(JsonTokenType.EndArray);
                case (byte)'"': return ReadString();
                case (byte)'t': return Literal("true"u8, JsonTokenType.True);
                case (byte)'f': return Literal("false"u8, JsonTokenType.False);
                case (byte)'n': return Literal("null"u8, JsonTokenType.Null);
                default: return ReadNumber();
            }
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private bool Single(JsonTokenType type)
        {
            ValueSpan = _buffer.Slice(_position++, 1);
            TokenType = type;
            return true;
        }

        private bool Literal(ReadOnlySpan<byte> literal, JsonTokenType type)
        {
            if (!_buffer.Slice(_position).StartsWith(literal))
                throw new FormatException($"Unexpected character at {_position}.");
            ValueSpan = _buffer.Slice(_position, literal.Length);
            _position += literal.Length;
            TokenType = type;
            return true;
        }

        private bool ReadString()
        {
            int start = ++_position;
            while (_position < _buffer.Length && _buffer[_position] != '"')
                _position += _buffer[_position] == '\\' ? 2 : 1;
            ValueSpan = _buffer[start.._position];
            _position++;
            TokenType = JsonTokenType.String;
            return true;
        }

        private bool ReadNumber()
        {
            int start = _position;
            while (_position < _buffer.Length && "+-.eE0123456789"u8.IndexOf(_buffer[_position]) >= 0)
                _position++;
            if (start == _position)
                throw new FormatException(string.Format(CultureInfo.InvariantCulture, "Unexpected byte 0x{0:X2}.", _buffer[start]));
            ValueSpan = _buffer[start.._position];
            TokenType = JsonTokenType.Number;
            return true;
        }

        private void SkipWhiteSpace()
        {
            while (_position < _buffer.Length && _buffer[_position] is (byte)' ' or (byte)'\t' or (byte)'\r' or (byte)'\n' or (byte)',' or (byte)':')
                _position++;
        }

        public readonly string GetString() => Encoding.UTF8.GetString(ValueSpan);
        public readonly double GetDouble() => double.Parse(Encoding.UTF8.GetString(ValueSpan), NumberStyles.Float, CultureInfo.InvariantCulture);
    }
}
