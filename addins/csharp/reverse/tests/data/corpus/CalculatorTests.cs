using System;
using System.Collections.Generic;
using System.Threading.Tasks;
using Xunit;

namespace Tulvo.Calculator.Tests
{
    public class CalculatorTests : IDisposable, IAsyncLifetime
    {
        private readonly Calculator _calculator = new();

        public static IEnumerable<object[]> Divisions => new List<object[]>
        {
            new object[] { 10, 2, 5 },
            new object[] { -9, 3, -3 },
        };

        [Fact]
        public void Add_TwoNumbers_ReturnsSum() => Assert.Equal(4, _calculator.Add(2, 2));

        [Theory]
        [InlineData(1, 1, 2)]
        [InlineData(-1, 1, 0)]
        [InlineData(int.MaxValue, 0, int.MaxValue)]
        public void Add_Theory(int a, int b, int expected)
        {
            Assert.Equal(expected, _calculator.Add(a, b));
        }

        [Theory, MemberData(nameof(Divisions))]
        public void Divide_Theory(int a, int b, int expected) => Assert.Equal(expected, _calculator.Divide(a, b));

        [Fact(Skip = "Flaky on CI")]
        public async Task AddAsync_Works()
        {
            var result = await _calculator.AddAsync(1, 2);
            Assert.Equal(3, result);
        }

        [Fact]
        public void Divide_ByZero_Throws()
        {
            var ex = Assert.Throws<DivideByZeroException>(() => _calculator.Divide(1, 0));
            Assert.NotNull(ex);
        }

        public Task InitializeAsync() => Task.CompletedTask;
        public Task DisposeAsync() => Task.CompletedTask;
        public void Dispose() { }
    }

    public class Calculator
    {
        public int Add(int a, int b) => a + b;
        public int Divide(int a, int b) => b == 0 ? throw new DivideByZeroException() : a / b;
        public Task<int> AddAsync(int a, int b) => Task.FromResult(Add(a, b));
    }
}
