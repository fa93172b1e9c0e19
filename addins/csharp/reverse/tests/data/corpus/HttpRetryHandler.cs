using System;
using System.Net;
using System.Net.Http;
using System.Threading;
using System.Threading.Tasks;
using Microsoft.Extensions.Logging;

namespace Tulvo.Http.Handlers
{
    /// <summary>
    /// Retries requests that fail with a transient status, waiting longer each time.
    /// </summary>
    public sealed partial class HttpRetryHandler : DelegatingHandler
    {
        private static readonly TimeSpan[] DefaultDelays = { TimeSpan.FromMilliseconds(100), TimeSpan.FromMilliseconds(400), TimeSpan.FromSeconds(1) };
        private readonly ILogger<HttpRetryHandler> _logger;
        private readonly TimeSpan[] _delays;

        public HttpRetryHandler(ILogger<HttpRetryHandler> logger, TimeSpan[]? delays = null)
            : base()
        {
            _logger = logger ?? throw new ArgumentNullException(nameof(logger));
            _delays = delays ?? DefaultDelays;
        }

        /// <summary>How many attempts were retried since creation.</summary>
        public int RetryCount { get; private set; }

        protected override async Task<HttpResponseMessage> SendAsync(HttpRequestMessage request, CancellationToken cancellationToken)
        {
            for (int attempt = 0; ; attempt++)
            {
                HttpResponseMessage response = await base.SendAsync(request, cancellationToken).ConfigureAwait(false);
                if (!IsTransient(response.StatusCode) || attempt >= _delays.Length)
                    return response;
                LogRetry(_logger, request.RequestUri, (int)response.StatusCode, attempt + 1);
                response.Dispose();
                RetryCount++;
                await Task.Delay(_delays[attempt], cancellationToken).ConfigureAwait(false);
            }
        }

        private static bool IsTransient(HttpStatusCode status) => status switch
        {
            HttpStatusCode.RequestTimeout => true,
            HttpStatusCode.TooManyRequests => true,
            >= HttpStatusCode.InternalServerError and not HttpStatusCode.NotImplemented => true,
            _ => false,
        };

        [LoggerMessage(EventId = 1, Level = LogLevel.Warning, Message = "Retrying {Uri} after {Status} (attempt {Attempt})")]
        private static partial void LogRetry(ILogger logger, Uri? uri, int status, int attempt);
    }
}
