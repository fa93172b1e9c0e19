using System;
using System.Text;

namespace Tulvo.Text
{
    /// <summary>Literals of every form, so that the reader must step over them whole.</summary>
    public static class StringTemplates
    {
        public const string Path = @"C:\Program Files\Tulvo\";
        public const string Quote = @"She said ""{hello}"" and left";
        public const char OpenBrace = '{';
        public const char CloseBrace = '}';
        public const char Apostrophe = '\'';
        public const char Backslash = '\\';
        public const string Escapes = "tab\tquote\"brace{ }";
        public static readonly byte[] Utf8Bom = "\uFEFF"u8.ToArray();

        public static string Json(string name, int age) => $$"""
            {
              "name": "{{name}}",
              "age": {{age}},
              "tags": ["a", "b"]
            }
            """;

        public static string Sql(string table) => $"""
            SELECT * FROM "{table}" WHERE note = 'it''s {{ok}}'
            """;

        public const string Raw = """
            A raw string with "quotes", { braces } and // no comment
            """;

        public static string Greeting(string? name, DateTime when) =>
            $"Hello {(name is null ? "stranger" : $"dear {name}")}, it is {when:HH:mm} {{braced}} on {when.DayOfWeek}!";

        public static string Nested(int depth) => $@"C:\{depth}\{new string('}', depth)}\""{$"{depth + 1}"}""";

        public static string Block() => /* a comment with "quotes" and { braces */ "done";

        public static string Build(params string[] parts)
        {
            var sb = new StringBuilder();
            foreach (var part in parts)
                sb.Append('"').Append(part.Replace("\"", "\\\"")).Append('"').Append(',');
            return sb.ToString().TrimEnd(',');
        }
    }
}
