global using System.Collections.Immutable;
global using static System.Math;
using Tulvo.Commerce.Orders;
using Money = decimal;
using Pair = (int Left, int Right);

namespace Tulvo.Commerce.Inventory;

/// <summary>Stock of one warehouse.</summary>
public class Inventory(string warehouse, ILookup<string, int>? initial = null)
{
    private readonly Dictionary<string, int> _stock = initial?.ToDictionary(g => g.Key, g => g.Sum()) ?? [];
    private readonly List<string> _log = [];
    public string Warehouse { get; } = warehouse;
    public int[] Defaults { get; set; } = [1, 2, 3];
    public ImmutableArray<string> Skus => [.. _stock.Keys];

    public (int Before, int After) Receive(string sku, int quantity)
    {
        ArgumentOutOfRangeException.ThrowIfNegativeOrZero(quantity);
        int before = _stock.GetValueOrDefault(sku);
        _stock[sku] = before + quantity;
        _log.Add($"+{quantity} {sku}");
        return (before, _stock[sku]);
    }

    public bool TryShip(string sku, int quantity, out int remaining)
    {
        remaining = _stock.GetValueOrDefault(sku);
        if (remaining < quantity) return false;
        remaining = _stock[sku] = remaining - quantity;
        return true;
    }

    public Money Value(Func<string, Money> price) => _stock.Sum(p => price(p.Key) * p.Value);

    public Pair Range() => _stock.Count == 0 ? (0, 0) : (_stock.Values.Min(), _stock.Values.Max());

    public IEnumerable<(string Sku, int Quantity)> LowStock(int threshold = 5) =>
        from pair in _stock
        where pair.Value < threshold
        orderby pair.Value, pair.Key descending
        select (pair.Key, pair.Value);
}

file sealed class InventoryAudit
{
    public static int Count(Inventory inventory) => inventory.Skus.Length;
}
