#nullable enable
using System;
using System.ComponentModel;
using System.ComponentModel.DataAnnotations;
using System.Globalization;
using System.Reflection;

namespace Tulvo.Configuration
{
    [AttributeUsage(AttributeTargets.Property, AllowMultiple = false, Inherited = true)]
    public sealed class ConfigurationKeyNameAttribute : Attribute
    {
        public ConfigurationKeyNameAttribute(string name) => Name = name;
        public string Name { get; }
    }

    /// <summary>Options of the HTTP server.</summary>
    public sealed class ServerOptions
    {
        public const string SectionName = "Server";

        [Required, ConfigurationKeyName("host")]
        public required string Host { get; init; } = "localhost";

        [Range(1, 65535)]
        public int Port { get; set; } = 8080;

        public TimeSpan RequestTimeout { get; set; } = TimeSpan.FromSeconds(30);
        public string[] AllowedOrigins { get; set; } = Array.Empty<string>();
        public Dictionary<string, string> Headers { get; } = new(StringComparer.OrdinalIgnoreCase);
        [DefaultValue(true)] public bool UseHttps { get; set; } = true;
        public int? MaxConnections { get; set; }
    }

    public interface IConfigurationSection
    {
        string Key { get; }
        string Path { get; }
        string? Value { get; set; }
        string? this[string key] { get; set; }
        IConfigurationSection GetSection(string key);
    }

    public static class ConfigurationBinder
    {
        public static T Get<T>(this IConfigurationSection section) where T : new()
        {
            var instance = new T();
            Bind(section, instance!);
            return instance;
        }

        public static void Bind(this IConfigurationSection section, object instance)
        {
            foreach (PropertyInfo property in instance.GetType().GetProperties(BindingFlags.Public | BindingFlags.Instance))
            {
                string key = property.GetCustomAttribute<ConfigurationKeyNameAttribute>()?.Name ?? property.Name;
                string? text = section[key];
                if (text is null || !property.CanWrite)
                    continue;
                property.SetValue(instance, Convert(text, property.PropertyType));
            }
        }

        private static object? Convert(string text, Type type)
        {
            Type target = Nullable.GetUnderlyingType(type) ?? type;
            return target switch
            {
                _ when target == typeof(string) => text,
                _ when target == typeof(TimeSpan) => TimeSpan.Parse(text, CultureInfo.InvariantCulture),
                _ when target.IsEnum => Enum.Parse(target, text, ignoreCase: true),
                _ => System.Convert.ChangeType(text, target, CultureInfo.InvariantCulture),
            };
        }
    }
}
